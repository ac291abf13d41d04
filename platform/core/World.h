#pragma once
// Owns every game object of the run and drives the component lifecycle: creation in batches,
// activation, enabling, the update passes and destruction at the end of the frame.

#include "platform/core/ComponentRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Transform;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // objects
    GameObject* CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(GameObject& go, std::unique_ptr<Component> component);
    void Reparent(GameObject& go, GameObject* newParent);
    int RootSiblingIndex(const GameObject& go) const;
    void SetActive(GameObject& go, bool active);
    void SetEnabled(Component& component, bool enabled);
    // Removed at the end of the frame, after OnDisable and OnDestroy.
    void Destroy(GameObject* go);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);

    // Objects created between BeginBatch and EndBatch get Awake (all of them), then OnEnable,
    // when the outermost batch ends: scene builders and prefabs run inside a batch.
    void BeginBatch();
    void EndBatch();
    bool inBatch() const { return m_batchDepth > 0; }

    // scenes
    Scene& CreateScene(std::string name, int buildIndex);
    Scene* activeScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    Scene& persistentScene() { return *m_persistent; }
    // Destroys every object of the scene at once; ForgetScene then frees the scene itself.
    void UnloadScene(Scene& scene);
    void ForgetScene(Scene& scene);
    Scene* SceneOf(const GameObject& go) const;

    // queries
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    int objectCount() const { return m_liveObjects; }
    // The live components of a kind that lists itself (Component::registryKind), in the order
    // their objects were created; no search of the scene.
    template <typename T>
    ComponentRegistry::View<T> Registered() const
    {
        return m_registry.Of<T>();
    }

    // frame passes, in the order the main loop calls them
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines(const TimeState& time) { m_routines.Run(time); }
    // heldOnly: only the components that late-update while the world is held.
    void RunLateUpdate(bool heldOnly = false);
    void RunEndOfFrame();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    RoutineScheduler& routines() { return m_routines; }

private:
    // Brings the object's subtree in line with its active flags: OnDisable for what went inactive,
    // Awake and OnEnable for what became active (deferred to the end of a batch).
    void ApplyActiveChange(GameObject& go);
    void RefreshActive(GameObject& go, std::vector<Component*>& activated, std::vector<Component*>& deactivated);
    void Activate(const std::vector<Component*>& components);
    void GoLive(Component& c);
    void LeaveLive(Component& c, bool objectDeactivated);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const;
    template <typename Fn>
    void ForEachLive(Fn&& fn);
    void CompactLive();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_persistent = nullptr;
    Scene* m_activeScene = nullptr;
    int m_liveObjects = 0;
    std::uint64_t m_nextSerial = 1;
    ComponentRegistry m_registry;

    std::vector<Component*> m_live;
    bool m_liveHoles = false;
    std::vector<Handle<Component>> m_pendingStart;
    // Handles, not pointers: a scene unloaded before the frame's end frees what it holds at once.
    std::vector<Handle<GameObject>> m_destroyQueue;
    std::vector<Handle<Component>> m_componentDestroyQueue;
    bool m_objectHoles = false;

    int m_batchDepth = 0;
    std::vector<Component*> m_batchComponents;

    RoutineScheduler m_routines;
};

#include "platform/core/GameObject.h"

template <typename T>
T* World::FindObjectOfType() const
{
    for (const auto& go : m_objects)
        if (go && go->activeInHierarchy() && !go->m_destroyQueued)
            if (T* t = go->template GetComponent<T>())
                return t;
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType() const
{
    std::vector<T*> out;
    for (const auto& go : m_objects)
        if (go && go->activeInHierarchy() && !go->m_destroyQueued)
            for (T* t : go->template GetComponents<T>())
                out.push_back(t);
    return out;
}
