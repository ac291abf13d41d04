#pragma once
// The look of a bike from its model: the bodywork of its style (sports, naked, enduro, chopper)
// in its colours, spoked or disc wheels, one or two silencers, the fork, swing arm and
// handlebar; and where a rider sits on it. Everything is in the body's space: origin on the
// wheel colliders' line, z forward, the axles `axleDrop` below and the road `RestHeight` below.
// The static bodywork is one mesh; the moving parts (wheels, fork, bar) one mesh each.

#include "platform/math/Vector3.h"

class GameObject;
class Transform;
struct BikeModel;

namespace BikeLooks {

// The swing arm's pivot, body space, metres.
constexpr Vector3 kArmPivot{0.0f, 0.04f, -0.2f};
// The bike keeps the fork's lower object this far below the front wheel's centre, metres.
constexpr float kForkDrop = 0.15f;

// Where the rider meets the bike, metres in the body's space.
struct Shape {
    Vector3 seat;          // the top of the seat under the rider's hips
    Vector3 handlebar;     // the bar's pivot on the steering head
    float gripHalfWidth;   // grips sit this far either side of the pivot...
    Vector3 gripOffset;    // ...and this much off it (x ignored), in the bar's space
    Vector3 peg;           // the right footpeg; the left one mirrors it
    float spineDegrees;    // how far the rider's back leans forward from upright, riding normally
    float axleDrop;        // axles below the origin at rest
    float groundY;         // the road's height at rest (negative)
};

Shape ShapeOf(const BikeModel& model);

// The bodywork as one object "body" under `parent`.
GameObject* BuildBody(const BikeModel& model, Transform* parent);
// A wheel's parts centred on its axle, as one object "wheel" under `axle`.
GameObject* BuildWheel(const BikeModel& model, bool front, Transform* axle);
// The bar with its grips: object "bar" under `handlebar` (placed at the shape's pivot) and two
// empty children of `handlebar`, "grip_left" and "grip_right", where the hands hold.
void BuildHandlebar(const BikeModel& model, Transform* handlebar);
// The fork tubes from the steering head down to the axle, under the front axle's object: the
// fixed tubes on `upper`, the sliders that move with the wheel on `lower`.
void BuildFork(const BikeModel& model, Transform* upper, Transform* lower);
// The swing arm from its pivot back to the rear axle, under `arm`.
void BuildSwingArm(const BikeModel& model, Transform* arm);

} // namespace BikeLooks
