#pragma once
// The menu's garage: the 3D room with the ten bike models, the tap-to-ride picker and the orbit
// camera rig, and the garage page of the canvas (bike name, number, rating bars, price, buy and
// ride buttons).

class GameObject;
class MenuManagermy;
class Transform;

namespace MenuGarage {

// The light, floor, bike models (into menu.AllbikesSet) and the camera rig.
void BuildWorld(MenuManagermy& menu);
// The garage page under `parent`, wired to the controller's garage fields; returns the page.
GameObject* BuildPage(MenuManagermy& menu, Transform* parent);

} // namespace MenuGarage
