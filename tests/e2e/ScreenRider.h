#pragma once
// A test rider that knows only what a player sees: the picture in the window. Every few frames it
// looks at two rows of the picture ahead of the bike, finds the road between the kerbs on each
// (the longest stretch of asphalt grey, bridging the dashed centre line and the riders on it) and
// where its middle lies against the middle of the screen. It acts on what it saw a reaction time
// ago, as a person does: GAS (the up arrow) held throughout, and an arrow key held towards the
// road's middle while the road runs off to one side, let go when it is ahead again, at most four
// presses a second. Everything else of the game is hidden from it.

#include "platform/input/KeyCode.h"
#include "platform/window/RenderSystem.h"
#include "tests/support/InputDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>

class ScreenRider {
public:
    static constexpr float kReactionSeconds = 0.25f;
    static constexpr float kMinPressInterval = 0.25f;  // four presses a second at most
    static constexpr int kLookEveryFrames = 4;         // at 60 frames a second: 15 looks a second
    // The rows it reads, as shares of the picture's height from the top: the near one just above
    // the bike, the far one towards the horizon.
    static constexpr float kNearRow = 0.50f;
    static constexpr float kFarRow = 0.465f;
    static constexpr float kFarWeight = 0.4f;
    // How far off the middle (a share of the road's half width) the road may run before it steers.
    static constexpr float kDeadBand = 0.12f;
    // Below this offset it taps (holds the key this long); above it holds the key until the road is ahead.
    static constexpr float kHoldBand = 0.6f;
    static constexpr float kTapSeconds = 0.12f;
    // How much of the road's drift it carries forward over its reaction time.
    static constexpr float kAnticipation = 1.0f;

    ScreenRider(InputDriver& input, RenderSystem& window) : m_input(input), m_window(window) {}

    // Before a frame runs: holds GAS, acts on what it saw a reaction time ago, and asks the window
    // for the picture of this frame when it is time to look.
    void BeforeFrame(float now)
    {
        if (!m_gas) {
            m_input.Hold(KeyCode::UpArrow);
            m_gas = true;
        }
        while (m_seen.size() > 1 && m_seen[1].at <= now - kReactionSeconds)
            m_seen.pop_front();
        if (m_seen.size() > 1 && m_seen.front().at <= now - kReactionSeconds) {
            // A person guesses where the road will be by the time the hand moves: the last two
            // looks, carried on by the reaction time.
            const Seen& before = m_seen[0];
            const Seen& after = m_seen[1];
            const float rate = (after.offset - before.offset) / std::max(after.at - before.at, 1e-3f);
            Steer(before.offset + rate * kReactionSeconds * kAnticipation, now);
        }
        m_window.SetPresenting(m_frame % kLookEveryFrames == 0);
        if (m_frame % kLookEveryFrames == 0)
            m_window.RequestReadback();
    }

    // After the frame: reads the picture it asked for.
    void AfterFrame(float now)
    {
        const RenderSystem::FramePixels& picture = m_window.readback();
        if (m_frame % kLookEveryFrames == 0 && picture.width > 0 && picture.frame != m_lastPicture) {
            m_lastPicture = picture.frame;
            const std::optional<float> near = RoadOffset(picture, kNearRow);
            const std::optional<float> far = RoadOffset(picture, kFarRow);
            if (near || far) {
                const float offset = near && far ? kFarWeight * *far + (1.0f - kFarWeight) * *near : (far ? *far : *near);
                m_seen.push_back({now, offset});
            }
        }
        ++m_frame;
    }

    // Lets go of every key (at the end of a race).
    void LetGo()
    {
        m_input.Release(KeyCode::UpArrow);
        m_input.Release(KeyCode::LeftArrow);
        m_input.Release(KeyCode::RightArrow);
        m_gas = false;
        m_key = 0;
        m_window.SetPresenting(true);
    }

    int keyPresses() const { return m_presses; }
    int looks() const { return static_cast<int>(m_frame / kLookEveryFrames); }

private:
    struct Seen {
        float at;      // game seconds
        float offset;  // the road's middle against the screen's, in road half widths: + to the right
    };

    void Steer(float offset, float now)
    {
        int want = offset > kDeadBand ? 1 : (offset < -kDeadBand ? -1 : 0);
        // A small correction is a tap: the key goes up again after a moment.
        const bool small = std::abs(offset) < kHoldBand;
        if (want != 0 && want == m_key && small && now - m_pressedAt >= kTapSeconds)
            want = 0;
        if (want == m_key)
            return;
        if (m_key != 0) {
            m_input.Release(m_key > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
            m_key = 0;
        }
        if (want != 0 && now - m_pressedAt >= kMinPressInterval) {
            m_input.Hold(want > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
            m_key = want;
            m_pressedAt = now;
            ++m_presses;
        }
    }

    static bool Asphalt(const std::uint8_t* p)
    {
        const int lo = std::min({p[0], p[1], p[2]});
        const int hi = std::max({p[0], p[1], p[2]});
        const int mean = (p[0] + p[1] + p[2]) / 3;
        return hi - lo < 18 && mean > 35 && mean < 125;
    }

    // Where the middle of the road lies on a row, in road half widths from the screen's middle.
    static std::optional<float> RoadOffset(const RenderSystem::FramePixels& picture, float rowFromTop)
    {
        const int w = picture.width;
        const int y = static_cast<int>(static_cast<float>(picture.height) * (1.0f - rowFromTop));  // rows come bottom first
        const std::uint8_t* row = picture.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        const int bridge = w / 8;   // the dashed line, a bike, a rider: gaps the road runs on under
        int bestStart = -1, bestEnd = -1, start = -1, lastRoad = -1;
        for (int x = 0; x < w; ++x) {
            if (!Asphalt(row + static_cast<std::size_t>(x) * 4))
                continue;
            if (start < 0 || x - lastRoad > bridge)
                start = x;
            lastRoad = x;
            if (lastRoad - start > bestEnd - bestStart) {
                bestStart = start;
                bestEnd = lastRoad;
            }
        }
        if (bestStart < 0 || bestEnd - bestStart < w / 10)
            return std::nullopt;
        const float middle = 0.5f * static_cast<float>(bestStart + bestEnd);
        const float halfWidth = 0.5f * static_cast<float>(bestEnd - bestStart);
        return (middle - 0.5f * static_cast<float>(w)) / halfWidth;
    }

    InputDriver& m_input;
    RenderSystem& m_window;
    std::deque<Seen> m_seen;
    long m_frame = 0;
    int m_lastPicture = -1;
    bool m_gas = false;
    int m_key = 0;  // -1 left arrow held, +1 right, 0 none
    float m_pressedAt = -1e9f;
    int m_presses = 0;
};
