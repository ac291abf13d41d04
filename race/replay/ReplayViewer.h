#pragma once
// What a player watching a replay in a window sees and presses: a band along the bottom, clear of
// the HUD and the start countdown, with a line for the level, the race clock, the speed and the
// camera; the keys (Space pause, S slow motion, Right arrow or Tab skip
// 5 s, C the next camera, R watch again, Escape back to the menu's REPLAYS page), all in the
// player's language; the status line says when the replay has ended or no longer matches the
// race, and the help line then says where it left. The race's own touch buttons and pause pop-up
// are kept out of the way; its pause button pauses the replay. Added by the replay player when it
// plays in a window.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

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
    // The keys and what they do, in the player's language.
    static std::string KeyHelp();
    void HideRaceControls();
    // The race's own pop-ups come up in a replay as they did in the race, and their buttons act
    // on the replay: RETRY watches it again, HOME goes back to the replays. What would reach past
    // the replay (a video, coins, sharing, other games, the next level) is not offered: the
    // player's files are held while a replay plays.
    void TakeOverRacePopups();
    void ReadKeys(ReplayPlayer& player);
    void ShowStatus(const ReplayPlayer& player);
    void Leave();
    void WatchAgain(const ReplayPlayer& player);

    ReplayCamera* m_camera = nullptr;
    Text* m_status = nullptr;
    Text* m_help = nullptr;
    std::string m_keyHelp;  // in the language the replay opened in
    std::vector<Handle<GameObject>> m_notOffered;
    bool m_leaving = false;
};
