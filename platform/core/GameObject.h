#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, one Transform and its components.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Scene;
class Transform;
class World;

class GameObject final : public Object {
public:
    // Creates an object in the scene being built, or else in the active scene. Its Transform is
    // of type T (a RectTransform for UI objects).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    template <typename T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr)
    {
        return CreateWithTransform(std::move(name), parent, std::make_unique<T>());
    }
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    // The first active object with this name; "a/b/c" looks for a path from a root object.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return m_transform; }
    Scene* scene() const;
    World& world() const { return *m_world; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()); t && !c->m_destroyed)
                return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()); t && !c->m_destroyed)
                out.push_back(t);
        return out;
    }

    // Depth first from this object; inactive objects only when asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            if (!found)
                found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* go = this; go; go = go->parentObject())
            if (T* t = go->GetComponent<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls OnMessage(name, argument) on every component; nothing happens when none answers or the
    // object is inactive.
    void SendMessage(std::string_view message, std::string_view argument = {});
    void BroadcastMessage(std::string_view message, std::string_view argument = {});

private:
    friend class World;
    friend class Transform;

    GameObject(World& world, std::string objectName);
    // The component as a T, or null. A final kind is matched on its exact type: the game asks for
    // components many times a step, and a cast through the class tree costs several times more.
    template <typename T>
    static T* As(Component* c)
    {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    void Attach(std::unique_ptr<Component> component);
    GameObject* parentObject() const;
    // Calls visit(go) for this object and its descendants, depth first, until visit returns false.
    bool VisitSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    World* m_world;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;  // for root objects; children follow their root
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyQueued = false;
    int m_worldIndex = -1;
    std::uint64_t m_serial = 0;  // creation order, never reused
};

template <typename T>
T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
