#pragma once
// The menu's video house ad: a small panel at the home page's left edge that plays the clip of
// one of the makers' other games, with its name, an INSTALL button (as is a tap on the clip) and
// a close button.

class GameObject;
class Transform;

namespace MenuVideoAd {

// Builds the panel under the home page; returns it. It hides itself when there is no clip.
GameObject* Build(Transform* homePage);

} // namespace MenuVideoAd
