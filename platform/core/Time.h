#pragma once
// Game time. Scaled time drives Update, fixed steps and WaitForSeconds; unscaled and real time
// keep running while the time scale is 0. All values are in seconds.

#include <chrono>

// Where the main loop reads the wall time from. Tests and headless runs use a stepped clock, so a
// run is repeatable frame for frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
    // Called by the main loop once a frame is complete.
    virtual void FrameDone() {}
};

class RealClock final : public Clock {
public:
    double NowSeconds() const override;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Advances by a fixed step after every frame.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double frameSeconds = 1.0 / 60.0) : m_step(frameSeconds) {}
    double NowSeconds() const override { return m_now; }
    void FrameDone() override { m_now += m_step; }
    void SetStep(double frameSeconds) { m_step = frameSeconds; }
    double step() const { return m_step; }

private:
    double m_now = 0.0;
    double m_step;
};

// The engine's time values for the current frame; owned by the engine, read through Time.
struct TimeState {
    float deltaTime = 0.0f;          // scaled; the fixed step while inside FixedUpdate
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame that is simulated in full
    double time = 0.0;               // scaled time since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    int frameCount = 0;
    bool inFixedTimeStep = false;
    double fixedAccumulator = 0.0;
};

// Read access for game code, as the engine's Time class offers it.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int frameCount();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
};
