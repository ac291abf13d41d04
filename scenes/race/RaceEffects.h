#pragma once
// The small effects of a race scene: the pointer that hovers over the player's bike, the
// chequered band scrolling along the finish banner, the screen beside the start that flashes
// colours, and the one-shot trigger across the road a third of the way round. (The clouds
// drift with the sky.)

struct RaceSceneParts;

namespace RaceEffects {

// metres
constexpr float kPointerHeight = 2.7f;   // above the road at the player's start
constexpr float kBannerScroll = 0.4f;    // texture widths per second
constexpr float kAdTriggerShare = 1.0f / 3.0f;  // of the first lap, from the start

void Place(const RaceSceneParts& parts);

} // namespace RaceEffects
