/*
 * Finds the first light registered in the current engine's world, and derives a light's direction
 * from its transform's forward.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

Light* Light::main()
{
    if (!Engine::HasCurrent())
        return nullptr;
    for (Light* light : Engine::Current().world().Registered<Light>())
        return light;
    return nullptr;
}

Vector3 Light::direction() const
{
    return transform()->forward().normalized();
}
