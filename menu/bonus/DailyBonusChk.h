#pragma once
// Opens the daily bonus panel when the menu starts: at every start until the first claim, and
// afterwards at the first start at least 24 hours after the last claim.

#include "platform/core/Component.h"

class GameObject;

class DailyBonusChk : public Component {
public:
    static inline DailyBonusChk* instance = nullptr;

    // scene data: the panel object, holding the DailyBonus component
    GameObject* DailyBonusObj = nullptr;

    // Whether the panel is due now.
    bool IsDue() const;

    void Start() override;
    void OnDestroy() override;
};
