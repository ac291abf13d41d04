#pragma once
// The engine subsystems every run of the game has, in main-loop order: input and the UI event
// system, physics, the animator pass, tweens, the sound mixer, the network worker. The window adds
// its renderer on top.

#include "platform/audio/AudioDevice.h"
#include "platform/input/InputSource.h"

#include <memory>

class Engine;

namespace EngineSetup {

// A null source or device keeps the neutral stand-ins (no input, the silent device).
void AddGameSubsystems(Engine& engine, std::unique_ptr<InputSource> input = nullptr,
                       std::unique_ptr<AudioDevice> audioDevice = nullptr);

} // namespace EngineSetup
