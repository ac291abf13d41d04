#pragma once
// The share-and-rate pop-up: share the game on the social network, or rate it on the store. It
// sits on the pop-up's own object, which is shown and hidden by activation.

#include "platform/core/Component.h"

#include <string_view>

class ShareAndRateV : public Component {
public:
    // The log lines of the two buttons.
    static constexpr std::string_view kShareLog = "Share click";
    static constexpr std::string_view kRateLog = "Ratre Click";

    // The buttons: share to the social network, rate on the store (each then closes), close.
    void ShareClick();
    void RateClick();
    void ClosePop();
};
