#pragma once
// A loaded scene: the root objects that belong to it. Scenes are built by builder functions
// registered in the build settings (see SceneManager).

#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

    const std::string name;
    const int buildIndex;  // -1 for scenes that are not in the build settings

    bool isLoaded() const { return m_loaded; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }

private:
    friend class World;
    std::vector<GameObject*> m_roots;
    bool m_loaded = true;
};
