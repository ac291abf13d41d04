#pragma once
// The race's own HUD beside the riding controls: the lap counter, coins, the player's place and
// the standings, the pause button and pop-up, the wrong-way warning, the start count and the
// loading page. Every button passes its action name to the race manager's dispatcher.

#include <vector>

class GameObject;
class Text;
class Button;
class Image;
class Transform;

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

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
    Image* soundIcon = nullptr;
    GameObject* loadingPage = nullptr;
    GameObject* go = nullptr;  // the start count's "GO!"
};

// The HUD under the race's canvas for this many racers (the player included).
Hud Build(Transform* canvas, int racers);
// The loading page, drawn over everything else; build it last.
GameObject* BuildLoadingPage(Transform* canvas);
// A button that hands its action name to the race manager's button table.
Button* ActionButton(const char* name, const char* action, Transform* parent, const char* label, Vector2 at,
                     Vector2 size, Color colour);

} // namespace RaceUi
