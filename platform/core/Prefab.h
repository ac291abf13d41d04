#pragma once
// A template for an object tree that is copied at run time (pop-ups, list rows). Instantiate runs
// the builder in one batch, so the copy gets Awake for all its components, then OnEnable.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <functional>
#include <string>
#include <utility>

class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string prefabName, Builder builder) : name(std::move(prefabName)), m_builder(std::move(builder)) {}

    std::string name;
    explicit operator bool() const { return static_cast<bool>(m_builder); }

    GameObject* Instantiate(Transform* parent = nullptr) const
    {
        if (!m_builder)
            return nullptr;
        World& world = Engine::Current().world();
        world.BeginBatch();
        GameObject* root = m_builder(parent);
        world.EndBatch();
        return root;
    }

    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const
    {
        if (!m_builder)
            return nullptr;
        World& world = Engine::Current().world();
        world.BeginBatch();
        GameObject* root = m_builder(parent);
        if (root)
            root->transform()->SetPositionAndRotation(position, rotation);
        world.EndBatch();
        return root;
    }

private:
    Builder m_builder;
};
