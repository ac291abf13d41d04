/*
 * Hands the engine its subsystems in main-loop order, so moving a line here changes what runs
 * first within a frame. The engine takes over each one, and the input source and audio device pass
 * on into the subsystems that use them.
 */
#include "app/EngineSetup.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/FileWriteQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/net/NetworkSystem.h"
#include "platform/sdk/MobileAds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

void EngineSetup::AddGameSubsystems(Engine& engine, std::unique_ptr<InputSource> input,
                                    std::unique_ptr<AudioDevice> audioDevice)
{
    // The reference is kept because the event system is built on this same input system.
    InputSystem& inputSystem = engine.AddSubsystem(std::make_unique<InputSystem>(engine.time(), std::move(input)));
    engine.AddSubsystem(std::make_unique<EventSystem>(engine.world(), inputSystem));
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.AddSubsystem(std::make_unique<AnimationSystem>(engine.time()));
    engine.AddSubsystem(std::make_unique<TweenService>(engine.time()));
    if (!audioDevice)
        audioDevice = std::make_unique<SilentAudioDevice>();
    engine.AddSubsystem(std::make_unique<AudioMixer>(engine.time(), std::move(audioDevice)));
    // Saves of the player's record are flushed here, alongside the frame's rendering.
    engine.AddSubsystem(std::make_unique<FileWriteQueue>());
    // The cast gives null for any clock that is not stepped, and the pace is then 0. Headless runs
    // build theirs with a step of 1/60 second.
    const auto* stepped = dynamic_cast<const SteppedClock*>(&engine.clock());
    engine.AddSubsystem(std::make_unique<NetworkSystem>(NetworkSystem::Options{
        .paceFrameSeconds = stepped ? stepped->step() : 0.0,
        .otherWorkPending = [] { return MobileAds::PendingLoads() > 0; }}));
}
