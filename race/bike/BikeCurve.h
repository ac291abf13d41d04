#pragma once
// A curve through keys (time, value) with flat tangents, evaluated as the engine's keyframe curves
// are: a cubic Hermite segment between neighbouring keys, the first or last value outside them.
// The bike's steering limit by speed is one.

#include <vector>

struct BikeCurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class BikeCurve {
public:
    BikeCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit BikeCurve(std::vector<BikeCurveKey> keys);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<BikeCurveKey>& keys() const { return m_keys; }

private:
    std::vector<BikeCurveKey> m_keys;
};
