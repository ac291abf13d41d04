/*
 * Looks up a state by exact name; among duplicates the lowest index wins, and a layer index out of
 * range gives -1.
 */
#include "platform/anim/AnimatorController.h"

int AnimatorController::FindState(int layerIndex, std::string_view stateName) const
{
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers.size()))
        return -1;
    const auto& states = layers[static_cast<std::size_t>(layerIndex)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return static_cast<int>(i);
    return -1;
}
