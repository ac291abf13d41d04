#pragma once
// Base of everything that lives in a scene (game objects and their components). Each object has
// an instance id that is never reused, and a liveness token that handles watch.

#include <cstdint>
#include <memory>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return m_instanceId; }

    // Alive until the object is destroyed; handles hold a weak reference to it.
    const std::shared_ptr<const void>& lifeToken() const { return m_life; }

private:
    std::uint64_t m_instanceId;
    std::shared_ptr<const void> m_life;
};
