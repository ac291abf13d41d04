#pragma once
// A part of the engine that takes part in the main loop (input, physics, tweens, audio, the
// renderer). The engine calls the hooks once a frame in this order:
//   BeginFrame -> [FixedUpdate of components, FixedStep] x n -> Update -> routines ->
//   AfterRoutines -> LateUpdate -> scene loads -> Render -> end-of-frame destruction -> EndFrame

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;

    // Start of the frame, before any component runs: read devices, fill the input state.
    virtual void BeginFrame() {}
    // After the components' FixedUpdate of one fixed step; seconds is the fixed step.
    virtual void FixedStep(float /*seconds*/) {}
    // After routines and delayed calls, before LateUpdate: tweens advance here.
    virtual void AfterRoutines() {}
    // After scene loads: draw the frame, mix sound.
    virtual void Render() {}
    // Last, after destruction: clear per-frame state.
    virtual void EndFrame() {}
};
