#pragma once
// What a player watching a replay in a window sees and presses: a band along the bottom, clear of
// the HUD and the start countdown, with a line for the level, the race clock, the speed and the
// camera; the keys (Space pause, S slow motion, Right arrow or Tab skip
// 5 s, C the next camera, R watch again, Escape back to the menu's REPLAYS page); a clear notice when the
// replay no longer matches the race, and when it has ended. The race's own touch buttons and
// pause pop-up are kept out of the way. Added by the replay player when it plays in a window.

#include "platform/core/Component.h"

class ReplayCamera;
class ReplayPlayer;
class Text;

class ReplayViewer : public Component {
public:
    static constexpr float kSkipSeconds = 5.0f;
    static constexpr int kMenuScene = 2;
    // Set when the viewer leaves for the menu: the menu opens on its REPLAYS page, and clears it.
    static inline bool backToReplays = false;

    // engine hooks
    bool lateUpdatesWhileHeld() const override { return true; }
    void Start() override;
    void LateUpdate() override;

private:
    void BuildTexts();
    void HideRaceControls();
    void ReadKeys(ReplayPlayer& player);
    void ShowStatus(const ReplayPlayer& player);
    void Leave();
    void WatchAgain(const ReplayPlayer& player);

    ReplayCamera* m_camera = nullptr;
    Text* m_status = nullptr;
    Text* m_help = nullptr;
    Text* m_notice = nullptr;
    bool m_leaving = false;
};
