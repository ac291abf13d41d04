#pragma once
// The house-ad pages a scene carries: the more-games slider (with the menu's icon of one game)
// and the house exit page.

class ExitGamePage;
class SliderMenuAdHandler;
class Transform;

namespace HouseAdPages {

// The slider panel on `canvas` (hidden), its carousel and, when `iconParent` is given, the
// more-games icon on it (hidden until a game's icon is loaded).
SliderMenuAdHandler* BuildSlider(Transform* canvas, Transform* iconParent);
// The slider alone, on a canvas of its own above a race's pages and pop-ups, for their MORE GAMES.
SliderMenuAdHandler* BuildRaceSlider();
// The exit page on `canvas`, hidden.
ExitGamePage* BuildExitPage(Transform* canvas);

} // namespace HouseAdPages
