#pragma once
// The rating and sharing pop-ups of a race scene, on top of the level-finish page: the rate
// pop-up with its five stars ("RatePopUp", stars "0" to "4", buttons "Btn_Rate",
// "Btn_ThankYou", "Btn_Later") opened by the scene's RatePopHandler, and the share-and-rate
// pop-up ("ShareAndRatePop", buttons "Btn_ShareGame", "Btn_RateGame", "Btn_CloseShareRate")
// opened by the page's LIKE button. Both start hidden.

class Button;
class GameObject;
class Transform;

namespace RatePopups {

struct Popups {
    GameObject* handler = nullptr;       // "RatePrompts", holding the RatePopHandler
    GameObject* rate = nullptr;          // the rate pop-up, inactive
    GameObject* shareAndRate = nullptr;  // the share-and-rate pop-up, inactive
};

// Builds both pop-ups under `canvas`; `like`, when given, opens the share-and-rate pop-up.
Popups Build(Transform* canvas, Button* like);

} // namespace RatePopups
