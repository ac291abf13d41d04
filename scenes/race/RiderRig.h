#pragma once
// A jointed rider: hips, back, head, arms and legs as bones under "root/Hips", each limb a
// vertex-coloured mesh, bound to an Animator on the rider's object. Its animator controllers are
// made for the bike it sits on: the poses are reached to that bike's seat, grips and pegs, so
// the hands hold the bar and the feet stand on the pegs or on the road.
//
// The riding controller (the player) blends a grid of poses over "lean" (-2..2, towards the
// turn) and "moveAlong" (-1 sitting up .. 1 tucked in) on the base layer; layer 2 paddles
// backwards with both feet (reversing); layer 3 puts the left foot down. The computer riders'
// controller holds both feet down on the grid and rides once "legOn" is 1. The fallen rider
// sprawls on the road; the celebrating one stands on the pegs and punches the air.

#include "platform/math/Color.h"
#include "scenes/race/BikeLooks.h"

#include <memory>

class Animator;
class AnimatorController;
class GameObject;

namespace RiderRig {

// Riding poses lean the back this far towards the turn at "lean" 2, degrees.
constexpr float kLeanDegrees = 12.0f;

struct Colours {
    Color suit;
    Color helmet;
    Color trim;
};

enum class Role { Riding, Computer, Fallen, Celebrating };

// The skeleton and meshes under `rider` and an Animator playing the controller of the role,
// whose poses fit the bike's shape. The rider object sits in the bike body's space (its origin
// on the bike's origin) except the fallen rider, which lies on the road where it is placed.
Animator* Build(GameObject* rider, const BikeLooks::Shape& shape, const Colours& colours, Role role);

} // namespace RiderRig
