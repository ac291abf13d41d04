#pragma once
// What an Animator plays: layers of states, each state a blend tree of clips. The base layer
// (0) gives the whole pose; every other layer blends its pose over the bones of its mask by the
// animator's weight for that layer. A layer with a state parameter picks its state by that
// integer parameter's value (clamped to the states) and cross-fades into a new one. Shared by
// every animator that plays it; the per-animator state lives in the Animator.

#include "platform/anim/BlendTree.h"
#include "platform/anim/HumanBodyBones.h"

#include <string>
#include <vector>

class AnimatorController {
public:
    struct State {
        std::string name;
        BlendTree motion;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        HumanBones::Mask mask = HumanBones::All();
        std::string stateParameter;        // integer parameter choosing the state; empty: the first state
        float crossFadeSeconds = 0.25f;    // time to blend into a newly chosen state
    };

    // scene data
    std::vector<Layer> layers;  // index 0 is the base layer

    // The index of the state of this name in a layer, or -1.
    int FindState(int layerIndex, std::string_view stateName) const;
};
