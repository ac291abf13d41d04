#pragma once
// Base of every behaviour on a game object. The engine calls the hooks below; a component
// overrides the ones it needs. Order for an object in a newly built scene or prefab: Awake on
// every component of the batch, then OnEnable on every enabled one; Start before the first
// FixedUpdate or Update; OnDisable when the component or its object stops being active;
// OnDestroy at the end of the frame in which Destroy was called (after OnDisable).

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

class Collider;
class GameObject;
class Transform;

// A running routine, as StartCoroutine returns it; used to stop it again.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component receives no updates, routines keep running (as the engine does).
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake: receives the update hooks.
    bool isActiveAndEnabled() const { return m_live; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // routines
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    // Calls fn after `seconds` of scaled time (repeating every `repeatSeconds` when positive).
    void Invoke(std::function<void()> fn, float seconds, float repeatSeconds = 0.0f);
    void CancelInvoke();
    bool IsInvoking() const;

    // object lifetime, as a component's code reaches it
    static void Destroy(GameObject* go);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* go);

    // engine hooks, in the order the engine calls them
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics: this object's collider touched a trigger, or this trigger was touched.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    // Application: sent to the background (true) and back (false); quitting.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A named message sent to this object (SendMessage), with one text argument.
    virtual void OnMessage(std::string_view /*name*/, std::string_view /*argument*/) {}

    // True for components that take part in the update hooks. Transforms and the engine's data
    // components (renderers, colliders, rigid bodies, graphics, audio sources) say no, so the
    // update passes do not walk them; they still get Awake, OnEnable, OnDisable and OnDestroy.
    virtual bool isBehaviour() const { return true; }
    // The kind under which the world lists this component while it is live (World::Registered),
    // for the subsystems that walk every one of a kind each frame; null for most components.
    virtual const std::type_info* registryKind() const { return nullptr; }
    // True for the few components whose LateUpdate also runs while the engine holds the world
    // still (Engine::HoldWorld): what looks at a held world, not what plays in it.
    virtual bool lateUpdatesWhileHeld() const { return false; }

private:
    friend class World;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;
    bool m_destroyed = false;
    int m_liveIndex = -1;
};
