#pragma once
// The base scene: the menu ad's full-screen panel (the picture, which opens the advertised game's
// store page, and a close button) over a dark backdrop with a loading bar.

class Scene;

struct BaseSceneBuilder {
    static void Build(Scene& scene);
};
