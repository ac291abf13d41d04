/*
 * Staggers a pop-up's elements by giving each a longer start delay than the one before.
 */
#include "game/ui/Tween_Packsmy.h"

#include "game/ui/PageTweens.h"

std::vector<float> Tween_Packsmy::Delays(std::size_t count)
{
    std::vector<float> delays;
    float delay = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // The step is added before the push, so three elements start at 0.1, 0.2 and 0.3 s.
        delay += kStepSeconds;
        delays.push_back(delay);
    }
    return delays;
}

void Tween_Packsmy::Packs_In()
{
    // Elements are zeroed first, so reopening a pop-up replays the whole entry.
    Packs_Out();
    const std::vector<float> delays = Delays(Packs.size());
    for (std::size_t i = 0; i < Packs.size(); ++i)
        PageTweens::ScaleTo(Packs[i], 1.0f, 1.0f, delays[i], EaseType::OutElastic);
}

void Tween_Packsmy::Packs_Out()
{
    for (GameObject* element : Packs)
        PageTweens::HideInstantly(element);
}
