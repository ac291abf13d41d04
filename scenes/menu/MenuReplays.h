#pragma once
// The REPLAYS page of the menu: the kept runs (the last one, each level's best), each a button
// that starts its replay, a line for what went wrong, and the way back to the home page.

class GameObject;
class MenuManagermy;
class Transform;

namespace MenuReplays {

// Hidden (scale 0) until the home page's "Replays" action shows it.
GameObject* Build(MenuManagermy& menu, Transform* parent);

} // namespace MenuReplays
