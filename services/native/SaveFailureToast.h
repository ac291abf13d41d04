#pragma once
// Tells the player when their progress cannot be written to the save file (a full disk, a
// read-only data folder, something in the file's place): one toast for each new reason, and one
// more if saving fails again after it had worked. The save keeps trying on its own; without this
// the player would learn about it only when the progress of the run was gone.

#include "platform/core/Component.h"

#include <string>
#include <string_view>

class SaveFailureToast : public Component {
public:
    static constexpr std::string_view kMessage = "Your progress could not be saved";

    // engine hooks
    void Update() override;

private:
    std::string m_told;  // the reason the player was last told about; empty while saves succeed
};
