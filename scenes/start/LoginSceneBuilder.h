#pragma once
// The login scene ("LoginScene"): the two agreement boxes with their documents, the guest and
// social network buttons, the language button, BACK and the loading overlay, driven by
// LoginSceneCalls. The menu's LOG IN opens it; once signed in it goes on to the hub's next scene.

#include "platform/sdk/SocialSettings.h"

class Scene;

namespace LoginSceneBuilder {

void Build(Scene& scene, const SocialSettings& social);

} // namespace LoginSceneBuilder
