/*
 * Blends a grid of clips by two parameter values. Locate turns each value into a cell and a
 * fraction; Sample then blends along x within the neighbouring rows and along y between the
 * results. All clips are sampled at the same time in seconds.
 */
#include "platform/anim/BlendTree.h"

#include <algorithm>

namespace {

// The cell index i (thresholds i and i + 1) around a value and its fraction within the cell.
void Locate(const std::vector<float>& thresholds, float value, int& index, float& fraction)
{
    index = 0;
    fraction = 0.0f;
    if (thresholds.size() < 2)
        return;
    const int last = static_cast<int>(thresholds.size()) - 1;
    if (value <= thresholds.front())
        return;
    // Uses the last cell at its far end, so that index + 1 stays a valid threshold.
    if (value >= thresholds.back()) {
        index = last - 1;
        fraction = 1.0f;
        return;
    }
    while (index < last - 1 && value > thresholds[static_cast<std::size_t>(index + 1)])
        ++index;
    // With thresholds 0, 2 and 6, the value 3 gives index 1 and fraction 0.25.
    const float a = thresholds[static_cast<std::size_t>(index)];
    const float b = thresholds[static_cast<std::size_t>(index + 1)];
    fraction = b > a ? (value - a) / (b - a) : 0.0f;
}

} // namespace

bool BlendTree::IsValid() const
{
    return !clips.empty() && static_cast<int>(clips.size()) == columns() * rows();
}

AnimationPose BlendTree::Sample(float x, float y, float seconds) const
{
    if (clips.empty())
        return {};
    // When the clip count does not fit the grid, indexing could run past the end, so the first
    // clip plays alone.
    if (!IsValid())
        return clips.front().Sample(seconds);
    int ix = 0;
    int iy = 0;
    float fx = 0.0f;
    float fy = 0.0f;
    Locate(thresholdsX, x, ix, fx);
    Locate(thresholdsY, y, iy, fy);
    const int cols = columns();
    const auto at = [&](int cx, int cy) {
        // Clips lie row by row. The clamp lets an axis with a single entry use it as its own
        // neighbour.
        cx = std::min(cx, cols - 1);
        cy = std::min(cy, rows() - 1);
        return clips[static_cast<std::size_t>(cy * cols + cx)].Sample(seconds);
    };
    const AnimationPose low = AnimationPose::Blend(at(ix, iy), at(ix + 1, iy), fx);
    if (rows() == 1)
        return low;
    const AnimationPose high = AnimationPose::Blend(at(ix, iy + 1), at(ix + 1, iy + 1), fx);
    return AnimationPose::Blend(low, high, fy);
}

float BlendTree::length() const
{
    float longest = 0.0f;
    for (const AnimationClip& c : clips)
        longest = std::max(longest, c.length());
    return longest;
}
