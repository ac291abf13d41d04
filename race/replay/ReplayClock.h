#pragma once
// The clock of a windowed run, which a replay can take over: normally it reads the wall clock;
// while a replay feeds it, every frame lasts exactly the time the replay gives (0 holds the
// game still), so the replayed frames repeat the recorded ones to the bit. When the replay stops
// feeding, the wall clock takes over again without a jump. Headless runs and tests use the
// stepped clock, which a replay drives through its step instead.

#include "platform/core/Time.h"

#include <memory>

class ReplayClock final : public Clock {
public:
    explicit ReplayClock(std::unique_ptr<Clock> wall);

    double NowSeconds() const override;
    void FrameDone() override;

    // The next frame lasts exactly this long, seconds; until StopFeeding, frames not fed last 0.
    void Feed(double seconds);
    void StopFeeding();
    bool feeding() const { return m_feeding; }

private:
    std::unique_ptr<Clock> m_wall;
    double m_offset = 0.0;             // added to the wall clock, seconds
    mutable double m_lastRead = 0.0;   // what the engine last read, seconds
    double m_now = 0.0;                // the fed time, seconds
    double m_next = 0.0;               // length of the frame being fed, seconds
    bool m_feeding = false;
};
