#pragma once
// How long a failing ad source rests before it is asked again: the first retry comes after
// kFirstSeconds, each further failure doubles the rest up to kLongestSeconds, and a success
// starts over. Without it a source that keeps failing would be asked at every load latency for
// the whole run.

class RetryBackoff {
public:
    static constexpr float kFirstSeconds = 1.0f;     // rest after the first failure, seconds
    static constexpr float kLongestSeconds = 60.0f;  // the longest rest, seconds

    // The rest before the next attempt after one more failure.
    float NextDelaySeconds()
    {
        const float delay = m_nextSeconds;
        m_nextSeconds = m_nextSeconds * 2.0f < kLongestSeconds ? m_nextSeconds * 2.0f : kLongestSeconds;
        return delay;
    }
    // A success: the next failure rests kFirstSeconds again.
    void Reset() { m_nextSeconds = kFirstSeconds; }

private:
    float m_nextSeconds = kFirstSeconds;
};
