#pragma once
// The engine's input: at the start of every frame it asks its source (a device back end or a
// script) to report into the input state and advances the smoothed axes on unscaled frame time;
// at the end of the frame it rolls the per-frame flags. Game code reads it through Input.
// Add it to the engine before the event system, which reads the state in the same BeginFrame.

#include "platform/core/EngineSubsystem.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

#include <memory>
#include <string_view>
#include <vector>

struct TimeState;

class InputSystem final : public EngineSubsystem {
public:
    // No source: the state keeps its neutral values until SetSource.
    explicit InputSystem(const TimeState& time, std::unique_ptr<InputSource> source = nullptr);

    // The input system of the current engine, or null.
    static InputSystem* current();

    void SetSource(std::unique_ptr<InputSource> source) { m_source = std::move(source); }
    InputSource* source() const { return m_source.get(); }

    InputState& state() { return m_state; }
    const InputState& state() const { return m_state; }

    // axes: "Horizontal" and "Vertical" are defined; games may add more
    void AddAxis(InputAxis axis) { m_axes.push_back(std::move(axis)); }
    const InputAxis* FindAxis(std::string_view name) const;

    void BeginFrame() override;
    void EndFrame() override;

private:
    const TimeState& m_time;
    std::unique_ptr<InputSource> m_source;
    InputState m_state;
    std::vector<InputAxis> m_axes{InputAxis::Horizontal(), InputAxis::Vertical()};
};
