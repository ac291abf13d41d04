/*
 * Carries out a component's requests through its game object, that object's World and the world's
 * routine runner. The member functions use m_gameObject unchecked, so the component must already
 * belong to an object. The static functions accept null and then do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

Component::~Component() = default;

Transform* Component::transform() const
{
    return m_gameObject->transform();
}

const std::string& Component::name() const
{
    return m_gameObject->name;
}

const std::string& Component::tag() const
{
    return m_gameObject->tag;
}

bool Component::CompareTag(std::string_view t) const
{
    return m_gameObject->tag == t;
}

void Component::SetEnabled(bool enabled)
{
    m_gameObject->world().SetEnabled(*this, enabled);
}

Coroutine Component::StartCoroutine(Routine routine)
{
    // Only the object's activity and the component's destruction matter: a disabled component may
    // still start routines. A refused start returns a handle with id 0, which tests as false.
    if (!m_gameObject->activeInHierarchy() || m_destroyed) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + m_gameObject->name +
                        "' is inactive!");
        return {};
    }
    return m_gameObject->world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine)
{
    m_gameObject->world().routines().Stop(routine);
}

void Component::StopAllCoroutines()
{
    m_gameObject->world().routines().StopAll(*this);
}

void Component::Invoke(std::function<void()> fn, float seconds, float repeatSeconds)
{
    // The delay becomes a due time on the scaled clock: 1.5 seconds asked for at time 12 is due at
    // 13.5.
    m_gameObject->world().routines().Invoke(*this, std::move(fn), Engine::Current().time().time + seconds,
                                           repeatSeconds);
}

void Component::CancelInvoke()
{
    m_gameObject->world().routines().CancelInvokes(*this);
}

bool Component::IsInvoking() const
{
    return m_gameObject->world().routines().IsInvoking(*this);
}

void Component::Destroy(GameObject* go)
{
    if (go)
        go->world().Destroy(go);
}

void Component::Destroy(Component* component)
{
    if (component)
        component->m_gameObject->world().Destroy(component);
}

void Component::DontDestroyOnLoad(GameObject* go)
{
    if (go)
        go->world().DontDestroyOnLoad(go);
}
