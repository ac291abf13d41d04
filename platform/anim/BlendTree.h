#pragma once
// Clips laid out on a grid over one or two float parameters of an animator: the pose is the
// blend of the four clips around the parameters' values (two along a single parameter), so a
// rider leans and crouches in any mix of the two. Values beyond the grid take its edge.
//
//     tree.parameterX = "lean";      tree.thresholdsX = {-2, 0, 2};
//     tree.parameterY = "moveAlong"; tree.thresholdsY = {-1, 0, 1};
//     tree.clips = {9 clips, row by row: y = -1 first, x rising within a row};

#include "platform/anim/AnimationClip.h"

#include <string>
#include <vector>

class BlendTree {
public:
    BlendTree() = default;
    // A tree of a single clip, whatever the parameters.
    explicit BlendTree(AnimationClip clip) : clips{std::move(clip)} {}

    // scene data
    std::string parameterX;            // empty: one column
    std::string parameterY;            // empty: one row
    std::vector<float> thresholdsX;    // rising; one per column (none for a single column)
    std::vector<float> thresholdsY;    // rising; one per row
    std::vector<AnimationClip> clips;  // columns × rows, row by row

    int columns() const { return thresholdsX.empty() ? 1 : static_cast<int>(thresholdsX.size()); }
    int rows() const { return thresholdsY.empty() ? 1 : static_cast<int>(thresholdsY.size()); }
    // False when the clip count does not match the grid; such a tree samples as its first clip.
    bool IsValid() const;

    // The blended pose for the parameters' values x and y at a time in seconds.
    AnimationPose Sample(float x, float y, float seconds) const;
    // Length in seconds of the longest clip.
    float length() const;
};
