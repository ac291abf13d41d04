/*
 * Takes the settings from the current engine's world, or null without an engine.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"

RenderSettings* RenderSettings::active()
{
    if (!Engine::HasCurrent())
        return nullptr;
    // Returns on the first pass, so later entries are ignored.
    for (RenderSettings* settings : Engine::Current().world().Registered<RenderSettings>())
        return settings;
    return nullptr;
}
