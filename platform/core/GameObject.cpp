/*
 * Connects a scene object to its World: creation and lookup go to the current engine's world,
 * while activation, attaching and the scene query go to the world the object was made in. The rest
 * walks the Transform tree and delivers messages, a broadcast being a subtree walk followed by one
 * SendMessage for each target still alive.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), m_world(&world) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    return Engine::Current().world().CreateObject(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    return Engine::Current().world().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    const std::vector<GameObject*> all = Engine::Current().world().FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    return Engine::Current().world().FindAllWithTag(tag);
}

Scene* GameObject::scene() const
{
    return m_world->SceneOf(*this);
}

void GameObject::SetActive(bool active)
{
    m_world->SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    m_world->Attach(*this, std::move(component));
}

GameObject* GameObject::parentObject() const
{
    return m_transform->parent() ? m_transform->parent()->gameObject() : nullptr;
}

bool GameObject::VisitSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit) const
{
    // An inactive object hides its whole subtree, but true lets the walk go on with its siblings;
    // false would end the entire walk.
    if (!includeInactive && !m_activeInHierarchy)
        return true;
    if (!visit(const_cast<GameObject&>(*this)))
        return false;
    for (Transform* child : m_transform->children())
        if (!child->gameObject()->VisitSubtree(includeInactive, visit))
            return false;
    return true;
}

void GameObject::SendMessage(std::string_view message, std::string_view argument)
{
    if (!m_activeInHierarchy)
        return;
    // Index loop: a receiver may add components.
    const Handle<GameObject> self(this);
    for (std::size_t i = 0; i < m_components.size() && self.Get(); ++i) {
        Component* c = m_components[i].get();
        // Components marked destroyed can still be in the list, so they are passed over, as are
        // those that aren't behaviours.
        if (!c->m_destroyed && c->isBehaviour())
            c->OnMessage(message, argument);
    }
}

void GameObject::BroadcastMessage(std::string_view message, std::string_view argument)
{
    // Targets are gathered before the first call, so receivers can reshape the tree without
    // upsetting the walk. SendMessage checks activity again, so an object switched off by an
    // earlier receiver hears nothing.
    std::vector<Handle<GameObject>> targets;
    VisitSubtree(false, [&](GameObject& go) {
        targets.emplace_back(&go);
        return true;
    });
    for (const Handle<GameObject>& h : targets)
        if (GameObject* go = h.Get())
            go->SendMessage(message, argument);
}
