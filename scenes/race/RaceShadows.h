#pragma once
// The shadows of the race's moving things: a blob under each bike (with its rider aboard) and
// under a rider lying on the road after a fall.

class GameObject;
struct BikeModel;

namespace RaceShadows {

// On a bike's root (its rigid body): a long ellipse under the bike and its rider.
void AddBikeShadow(GameObject* bike, const BikeModel& model);
// On the rider lying beside the bike after a fall (built on its back, feet forward).
void AddFallenRiderShadow(GameObject* fallenRider);

} // namespace RaceShadows
