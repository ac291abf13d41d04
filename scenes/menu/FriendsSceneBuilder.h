#pragma once
// The friends scene ("FriendsScene"): the login button (swapped for the request button once
// signed in), select-all, ASK SELECTED, and the list of friends with a check box, a picture,
// RECEIVE and SEND per row. BACK returns to the menu.

#include "platform/sdk/SocialSettings.h"

class Scene;

namespace FriendsSceneBuilder {

void Build(Scene& scene, const SocialSettings& social);

} // namespace FriendsSceneBuilder
