#pragma once
// The race's own HUD beside the riding controls: the lap counter, coins, the player's place and
// the standings, the pause button and pop-up, the wrong-way warning, the start count and the
// loading page. Every button passes its action name to the race manager's dispatcher.

#include <vector>

class GameObject;
class Text;
class Transform;

namespace RaceUi {

struct Hud {
    GameObject* group = nullptr;  // laps, coins, places and the pause button
    Text* laps = nullptr;
    Text* coins = nullptr;
    Text* place = nullptr;
    std::vector<Text*> standings;  // one per racer
    GameObject* wrongWay = nullptr;
    GameObject* pausePopUp = nullptr;
    Text* soundLabel = nullptr;
    GameObject* loadingPage = nullptr;
};

// The HUD under the race's canvas for this many racers (the player included).
Hud Build(Transform* canvas, int racers);
// The loading page, drawn over everything else; build it last.
GameObject* BuildLoadingPage(Transform* canvas);

} // namespace RaceUi
