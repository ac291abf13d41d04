#pragma once
// A checked reference to an Object that a scene load or Destroy may remove. Get() returns null
// once the object is gone, so routines and delayed calls never touch a dead object.

#include "platform/core/Object.h"

#include <memory>

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : m_object(object) // NOLINT: implicit on purpose, like a pointer
    {
        if (object)
            m_life = object->lifeToken();
    }

    T* Get() const { return m_life.expired() ? nullptr : m_object; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};
