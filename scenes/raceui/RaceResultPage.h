#pragma once
// The level-finish page: its panels and buttons start hidden (scale 0, off-screen or transparent)
// and make their entry when the finish routine shows the page; the two finish banners; the
// result line, the coins won, the place, stars, laps and the coin balance.

class GameObject;
class Text;
class Transform;

namespace RaceResultPage {

struct Page {
    GameObject* page = nullptr;          // inactive until the finish
    GameObject* doubleReward = nullptr;  // "Btn_Doublereward", inactive until 2 s into the entry
    Text* reward = nullptr;              // coins won
    Text* result = nullptr;              // the result line
};

// Builds the page under the canvas, and the page animations on the canvas object (which stays
// active, so the level-failed pop-up can use them too). `levelTitle` names the race on the page.
Page Build(Transform* canvas, const char* levelTitle, int laps);

} // namespace RaceResultPage
