#pragma once
// Hands the script's screenshot and window-size requests to the window in the frame that asked for
// them, just before the window draws, so each picture shows the state the script reached at that point.

#include "platform/core/EngineSubsystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/window/RenderSystem.h"

class ScriptScreenshots final : public EngineSubsystem {
public:
    ScriptScreenshots(ScriptedInput& script, RenderSystem& window) : m_script(script), m_window(window) {}

    void Render() override
    {
        for (const std::string& file : m_script.TakeScreenshotRequests())
            m_window.RequestScreenshot(file);
        if (const std::optional<Vector2> size = m_script.TakeResizeRequest())
            m_window.Resize(static_cast<int>(size->x), static_cast<int>(size->y));
    }

private:
    ScriptedInput& m_script;
    RenderSystem& m_window;
};
