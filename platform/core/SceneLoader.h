#pragma once
// The build settings (build index -> name -> builder) and scene loading. Loads run in the
// scene-load pass of the frame: the old scene's objects are destroyed, the builder creates the
// new scene's objects in one batch (Awake for all, then OnEnable), then sceneLoaded is raised.

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Scene;
class World;

enum class LoadSceneMode { Single = 0 };

class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;
    // Frames an asynchronous load takes to reach 0.9.
    static constexpr int kAsyncLoadFrames = 3;

    explicit SceneLoader(World& world) : m_world(world) {}

    // build settings
    void AddToBuild(int buildIndex, std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(m_build.size()); }
    std::optional<int> BuildIndexOf(std::string_view name) const;
    std::string NameOf(int buildIndex) const;

    // Loads at the end of this frame. Unknown scenes log an error and load nothing.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene& activeScene() const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    // Raised after the old scene's objects are gone, with the scene's name and build index.
    Event<const std::string&, int> sceneUnloaded;

    // The scene-load pass of the main loop.
    void ProcessLoads();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        int framesLoading = 0;
    };

    const Entry* FindEntry(int buildIndex) const;
    void Activate(const Entry& entry);

    World& m_world;
    std::vector<Entry> m_build;
    std::vector<PendingLoad> m_pending;
};

// Game code's access to scenes, as the engine's SceneManager offers it.
struct SceneManager {
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<const std::string&, int>& sceneUnloaded();
};
