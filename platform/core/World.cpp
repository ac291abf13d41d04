/*
 * Keeps all objects in one flat list and runs their components through Awake, OnEnable, Start, the
 * updates, OnDisable and OnDestroy. However a change begins, a component goes live through
 * Activate and GoLive and stops being live through LeaveLive, which keeps the registry, the live
 * list and the pending starts in step. Callbacks may create, disable or destroy things in the
 * middle of a pass, so removal leaves null slots instead of shifting entries. Each ForEachLive
 * pass closes the holes in the live list, while RunEndOfFrame frees what Destroy queued and closes
 * the holes among the objects.
 */
#include "platform/core/World.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>

// Both scenes exist before a caller can create an object, so CreateObject has a scene for its
// roots from the start.
World::World()
{
    m_scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    m_persistent = m_scenes.back().get();
    m_scenes.push_back(std::make_unique<Scene>("", -1));
    m_activeScene = m_scenes.back().get();
}

World::~World()
{
    // Everything still alive gets its OnDisable and OnDestroy, as when the application quits.
    for (auto& scene : m_scenes) {
        // Copied because DestroyNow erases each root from m_roots, which would upset a loop over
        // the original.
        const std::vector<GameObject*> roots = scene->m_roots;
        for (GameObject* root : roots)
            DestroyNow(*root);
    }
}

// ---- objects -------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    // The slot number lets DestroyNow clear the entry without a search; RunEndOfFrame renumbers it
    // when it closes holes.
    go->m_worldIndex = static_cast<int>(m_objects.size());
    // Serials only grow, so they still give the creation order after slots have been renumbered.
    go->m_serial = m_nextSerial++;
    m_objects.push_back(std::move(owned));
    ++m_liveObjects;

    transform->m_gameObject = go;
    // Counts as awoken from the start, so Activate passes over its Awake while DestroyNow still
    // calls its OnDestroy.
    transform->m_awoken = true;
    go->m_transform = transform.get();
    go->m_components.push_back(std::move(transform));

    // A child takes over its parent's activity, and only a root gets a scene and an entry in
    // m_roots. Creating a root needs m_activeScene to be set: after the active scene is unloaded,
    // SetActiveScene has to come first.
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        go->m_activeInHierarchy = parent->gameObject()->activeInHierarchy();
    } else {
        go->m_scene = m_activeScene;
        m_activeScene->m_roots.push_back(go);
    }
    return go;
}

// Takes ownership, then either leaves the component to EndBatch or runs its Awake and OnEnable
// before returning. On an inactive object outside a batch it waits until RefreshActive finds the
// object active.
void World::Attach(GameObject& go, std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->m_gameObject = &go;
    go.m_components.push_back(std::move(component));
    if (m_batchDepth > 0)
        m_batchComponents.push_back(c);
    else if (go.activeInHierarchy())
        Activate({c});
}

// The caller must keep newParent outside go's own subtree, as a cycle would send SceneOf and
// CollectSubtree round without end. The object goes last among its new siblings, and callbacks run
// only if the move changes its activity.
void World::Reparent(GameObject& go, GameObject* newParent)
{
    Transform* t = go.m_transform;
    // Read before unlinking, since SceneOf climbs the parent chain. A child moved to the top level
    // thus stays in its former root's scene.
    Scene* scene = SceneOf(go);
    if (t->m_parent) {
        auto& siblings = t->m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
    } else if (go.m_scene) {
        auto& roots = go.m_scene->m_roots;
        roots.erase(std::find(roots.begin(), roots.end(), &go));
    }
    if (newParent) {
        t->m_parent = newParent->m_transform;
        newParent->m_transform->m_children.push_back(t);
        go.m_scene = nullptr;
    } else {
        t->m_parent = nullptr;
        go.m_scene = scene ? scene : m_activeScene;
        go.m_scene->m_roots.push_back(&go);
    }
    ApplyActiveChange(go);
}

int World::RootSiblingIndex(const GameObject& go) const
{
    if (!go.m_scene)
        return 0;
    const auto& roots = go.m_scene->m_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
}

// Under an inactive parent only the object's own flag changes; it takes effect once the parent
// becomes active.
void World::SetActive(GameObject& go, bool active)
{
    if (go.m_activeSelf == active)
        return;
    go.m_activeSelf = active;
    ApplyActiveChange(go);
}

void World::SetEnabled(Component& c, bool enabled)
{
    if (c.m_enabled == enabled)
        return;
    c.m_enabled = enabled;
    // In a batch only the flag is stored; Activate reads it at the batch's end for the components
    // collected there.
    if (m_batchDepth > 0 || c.m_destroyed)
        return;
    if (enabled) {
        if (c.m_gameObject->activeInHierarchy())
            Activate({&c});
    } else if (c.m_live) {
        LeaveLive(c, false);
    }
}

void World::ApplyActiveChange(GameObject& go)
{
    std::vector<Component*> activated, deactivated;
    RefreshActive(go, activated, deactivated);
    // OnDisable runs at once even inside a batch; only the activation half is deferred.
    for (Component* c : deactivated)
        LeaveLive(*c, true);
    if (m_batchDepth > 0)
        m_batchComponents.insert(m_batchComponents.end(), activated.begin(), activated.end());
    else
        Activate(activated);
}

void World::RefreshActive(GameObject& go, std::vector<Component*>& activated, std::vector<Component*>& deactivated)
{
    const Transform* parent = go.m_transform->m_parent;
    const bool nowActive = go.m_activeSelf && (!parent || parent->gameObject()->m_activeInHierarchy);
    // With the parent off, switching a child on gives true && false = false, the value already
    // stored, so nothing happens. Stopping here is right for the whole subtree, because children
    // depend on their ancestors only through this flag.
    if (nowActive == go.m_activeInHierarchy)
        return;
    go.m_activeInHierarchy = nowActive;
    for (const auto& c : go.m_components) {
        if (nowActive)
            activated.push_back(c.get());
        else if (c->m_live)
            deactivated.push_back(c.get());
    }
    for (Transform* child : go.m_transform->m_children)
        RefreshActive(*child->gameObject(), activated, deactivated);
}

void World::Activate(const std::vector<Component*>& components)
{
    // Handles: an Awake may destroy other components of the list.
    std::vector<Handle<Component>> list(components.begin(), components.end());
    // Two passes, so every Awake of the list has run before the first OnEnable. A disabled
    // component still gets its Awake here.
    for (const Handle<Component>& h : list) {
        Component* c = h.Get();
        if (!c || c->m_destroyed || c->m_awoken || !c->m_gameObject->activeInHierarchy())
            continue;
        c->m_awoken = true;
        c->Awake();
    }
    // All conditions are tested again because an Awake may have disabled, deactivated or destroyed
    // something. The m_live test also makes a component listed twice harmless.
    for (const Handle<Component>& h : list) {
        Component* c = h.Get();
        if (!c || c->m_destroyed || !c->m_awoken || c->m_live || !c->m_enabled ||
            !c->m_gameObject->activeInHierarchy())
            continue;
        GoLive(*c);
    }
}

void World::GoLive(Component& c)
{
    // Set before OnEnable, so a component that disables itself there passes through LeaveLive
    // properly.
    c.m_live = true;
    if (const std::type_info* kind = c.registryKind())
        m_registry.Add(*kind, &c, c.m_gameObject->m_serial);
    if (c.isBehaviour()) {
        c.m_liveIndex = static_cast<int>(m_live.size());
        m_live.push_back(&c);
        // A component switched on, off and on again before its Start is queued twice;
        // RunPendingStarts skips the second entry through m_started.
        if (!c.m_started)
            m_pendingStart.emplace_back(&c);
    }
    c.OnEnable();
}

void World::LeaveLive(Component& c, bool objectDeactivated)
{
    if (!c.m_live)
        return;
    // Cleared before OnDisable, so a nested call from that callback returns at once and OnDisable
    // runs once.
    c.m_live = false;
    if (const std::type_info* kind = c.registryKind())
        m_registry.Remove(*kind, &c, c.m_gameObject->m_serial);
    if (c.m_liveIndex >= 0) {
        // The slot is nulled, not erased, because ForEachLive may be walking the list by index and
        // would skip the component that moved up.
        m_live[static_cast<std::size_t>(c.m_liveIndex)] = nullptr;
        c.m_liveIndex = -1;
        m_liveHoles = true;
    }
    c.OnDisable();
    // Disabling a component alone leaves its routines running; deactivating or destroying stops
    // them.
    if (objectDeactivated)
        m_routines.StopAll(c);
}

void World::Destroy(GameObject* go)
{
    if (!go || go->m_destroyQueued)
        return;
    go->m_destroyQueued = true;
    m_destroyQueue.emplace_back(go);
    // Gone for the subsystems from now on, though OnDisable and OnDestroy wait for the frame's end.
    std::vector<GameObject*> subtree;
    CollectSubtree(*go, subtree);
    for (GameObject* o : subtree)
        for (const auto& c : o->m_components)
            if (const std::type_info* kind = c->registryKind(); kind && c->m_live)
                m_registry.Remove(*kind, c.get(), o->m_serial);
}

void World::Destroy(Component* component)
{
    if (!component)
        return;
    if (component == component->m_gameObject->m_transform) {
        Debug::LogError("A Transform cannot be destroyed; destroy its game object instead.");
        return;
    }
    // Components carry no queued flag, so the queue itself is searched to keep duplicates out.
    if (std::none_of(m_componentDestroyQueue.begin(), m_componentDestroyQueue.end(),
                     [component](const Handle<Component>& queued) { return queued.Get() == component; }))
        m_componentDestroyQueue.emplace_back(component);
    if (const std::type_info* kind = component->registryKind(); kind && component->m_live)
        m_registry.Remove(*kind, component, component->m_gameObject->m_serial);
}

void World::DestroyImmediate(GameObject* go)
{
    if (go)
        DestroyNow(*go);
}

void World::DontDestroyOnLoad(GameObject* go)
{
    if (!go)
        return;
    // The whole tree moves, since only roots belong to a scene. Unloading the former scene then no
    // longer reaches it.
    GameObject* root = go->m_transform->root()->gameObject();
    if (root->m_scene == m_persistent)
        return;
    auto& roots = root->m_scene->m_roots;
    roots.erase(std::find(roots.begin(), roots.end(), root));
    root->m_scene = m_persistent;
    m_persistent->m_roots.push_back(root);
}

// Lists parents before their children, an order DestroyNow relies on when it frees the list
// backwards.
void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const
{
    out.push_back(&go);
    for (Transform* child : go.m_transform->m_children)
        CollectSubtree(*child->gameObject(), out);
}

// Works in stages over the whole subtree: OnDisable for all, then OnDestroy, then unlinking the
// top object, then freeing. An OnDestroy can therefore still use objects that this call has yet to
// free.
void World::DestroyNow(GameObject& go)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());

    for (GameObject* o : subtree) {
        // Keeps a later Destroy from queueing an object that is already on its way out.
        o->m_destroyQueued = true;
        for (const auto& c : o->m_components)
            LeaveLive(*c, true);
        o->m_activeInHierarchy = false;
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->m_components) {
            if (c->m_destroyed)
                continue;
            c->m_destroyed = true;
            m_routines.StopAll(*c);
            m_routines.CancelInvokes(*c);
            // A component whose object was never active has had no Awake and so gets no OnDestroy.
            if (c->m_awoken)
                c->OnDestroy();
        }
    }
    // An OnDestroy may have destroyed part of the subtree already.
    if (!handles.front().Get())
        return;

    Transform* t = go.m_transform;
    if (t->m_parent) {
        auto& siblings = t->m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->m_parent = nullptr;
    } else if (go.m_scene) {
        auto& roots = go.m_scene->m_roots;
        roots.erase(std::find(roots.begin(), roots.end(), &go));
        go.m_scene = nullptr;
    }
    // Backwards means children are freed before their parents. Handles that have gone empty belong
    // to objects a callback already destroyed.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o)
            continue;
        const auto index = static_cast<std::size_t>(o->m_worldIndex);
        // Only the slot is emptied, so the m_worldIndex of the other objects stays valid until
        // RunEndOfFrame.
        m_objects[index].reset();
        m_objectHoles = true;
        --m_liveObjects;
    }
}

void World::DestroyComponentNow(Component& c)
{
    // Fetched first because the erase at the end frees c, after which c must not be touched.
    GameObject& go = *c.m_gameObject;
    LeaveLive(c, true);
    if (!c.m_destroyed) {
        c.m_destroyed = true;
        m_routines.StopAll(c);
        m_routines.CancelInvokes(c);
        if (c.m_awoken)
            c.OnDestroy();
    }
    std::erase_if(go.m_components, [&](const auto& owned) { return owned.get() == &c; });
}

// ---- batches -------------------------------------------------------------------------------

void World::BeginBatch()
{
    ++m_batchDepth;
}

void World::EndBatch()
{
    // Nested batches only count down: at depth 2 this returns with 1 left, and the next call
    // reaches 0 and activates. A call without a matching BeginBatch does nothing.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    std::vector<Component*> batch;
    // Emptied before the callbacks run, so a batch opened inside an Awake collects into a fresh
    // list.
    batch.swap(m_batchComponents);
    // Components dropped here are not lost: RefreshActive offers them again when their object
    // becomes active.
    std::erase_if(batch, [](Component* c) { return !c->m_gameObject->activeInHierarchy(); });
    Activate(batch);
}

// ---- scenes --------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, int buildIndex)
{
    // The returned reference survives later additions, as the vector moves only the owning
    // pointers. The new scene is not made active here.
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *m_scenes.back();
}

void World::UnloadScene(Scene& scene)
{
    // DestroyNow edits m_roots, so the loop needs its own copy.
    const std::vector<GameObject*> roots = scene.m_roots;
    for (GameObject* root : roots)
        if (Handle<GameObject>(root).Get())
            DestroyNow(*root);
    scene.m_loaded = false;
    if (m_activeScene == &scene)
        m_activeScene = nullptr;
}

// Frees the scene, so references to it end here. It has to follow UnloadScene, or remaining roots
// would point at a freed scene.
void World::ForgetScene(Scene& scene)
{
    std::erase_if(m_scenes, [&](const auto& s) { return s.get() == &scene; });
}

Scene* World::SceneOf(const GameObject& go) const
{
    const GameObject* root = &go;
    while (root->m_transform->m_parent)
        root = root->m_transform->m_parent->gameObject();
    return root->m_scene;
}

// ---- queries -------------------------------------------------------------------------------

GameObject* World::Find(std::string_view nameOrPath) const
{
    if (nameOrPath.starts_with('/'))
        nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // Objects are stored in creation order, so the oldest match wins.
        for (const auto& go : m_objects)
            if (go && go->activeInHierarchy() && !go->m_destroyQueued && go->name == nameOrPath)
                return go.get();
        return nullptr;
    }
    // "/A/B/C" has lost its first slash by now and splits into head "A", matched against roots,
    // and rest "B/C", looked up from that root's transform.
    const std::string_view head = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& scene : m_scenes)
        for (GameObject* root : scene->m_roots)
            if (root->name == head)
                if (Transform* t = root->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
                    return t->gameObject();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    for (const auto& go : m_objects)
        if (go && go->activeInHierarchy() && !go->m_destroyQueued && go->tag == tag)
            out.push_back(go.get());
    return out;
}

// ---- frame passes --------------------------------------------------------------------------

template <typename Fn>
void World::ForEachLive(Fn&& fn)
{
    // Components enabled during the pass are appended; they wait for their Start.
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        // Indexing, with the size read anew each round, copes with a list that grows or
        // reallocates during fn. Null entries are components that left the list.
        Component* c = m_live[i];
        if (c && c->m_started)
            fn(*c);
    }
    CompactLive();
}

void World::CompactLive()
{
    if (!m_liveHoles)
        return;
    std::erase(m_live, nullptr);
    // Closing [A, null, B] moves B from index 2 to 1, and LeaveLive would clear the wrong slot if
    // m_liveIndex kept the 2.
    for (std::size_t i = 0; i < m_live.size(); ++i)
        m_live[i]->m_liveIndex = static_cast<int>(i);
    m_liveHoles = false;
}

void World::RunPendingStarts()
{
    // Repeats until nothing is queued, so a component that goes live during another's Start is
    // started in this same call. The swap keeps such additions out of the list being walked.
    while (!m_pendingStart.empty()) {
        std::vector<Handle<Component>> pending;
        pending.swap(m_pendingStart);
        for (const Handle<Component>& h : pending) {
            Component* c = h.Get();
            if (!c || !c->m_live || c->m_started)
                continue;
            c->m_started = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdate()
{
    ForEachLive([](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate()
{
    ForEachLive([](Component& c) { c.Update(); });
}

void World::RunLateUpdate(bool heldOnly)
{
    ForEachLive([heldOnly](Component& c) {
        if (!heldOnly || c.lateUpdatesWhileHeld())
            c.LateUpdate();
    });
}

void World::RunEndOfFrame()
{
    // An OnDestroy may queue further objects or components, so both queues are drained until they
    // stay empty.
    while (!m_componentDestroyQueue.empty() || !m_destroyQueue.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (const Handle<Component>& h : components)
            if (Component* c = h.Get())
                DestroyComponentNow(*c);
        std::vector<Handle<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (const Handle<GameObject>& h : objects)
            if (GameObject* go = h.Get())
                DestroyNow(*go);
    }
    // The one place where object slots shift, so every m_worldIndex is rewritten along with it.
    if (m_objectHoles) {
        std::erase(m_objects, nullptr);
        for (std::size_t i = 0; i < m_objects.size(); ++i)
            m_objects[i]->m_worldIndex = static_cast<int>(i);
        m_objectHoles = false;
    }
}

void World::BroadcastApplicationPause(bool paused)
{
    // A snapshot, so components that go live during the callbacks are not told. Unlike the update
    // passes, this also reaches components still waiting for their Start.
    std::vector<Handle<Component>> live(m_live.begin(), m_live.end());
    for (const Handle<Component>& h : live)
        if (Component* c = h.Get(); c && c->m_live)
            c->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit()
{
    std::vector<Handle<Component>> live(m_live.begin(), m_live.end());
    for (const Handle<Component>& h : live)
        if (Component* c = h.Get(); c && c->m_live)
            c->OnApplicationQuit();
}
