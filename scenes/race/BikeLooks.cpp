/*
 * Builds a bike's visible parts from simple shapes and rods, sized by its BikeModel and varied by
 * one of four styles. ShapeOf supplies the seat, handlebar, peg and suspension positions, and the
 * body, bar, fork and swing arm builders all read them so that separately built parts meet. Each
 * builder gathers pieces in a MeshAssembly and turns them into objects under the transform it is
 * given. Throughout, x runs across the bike, y up and z forward, so the front axle lies at plus
 * half the wheelbase.
 */
#include "scenes/race/BikeLooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "race/bike/BikeModel.h"
#include "scenes/race/MeshAssembly.h"
#include "scenes/race/RaceSceneBuilder.h"

#include <cmath>

namespace {

enum class Style { Sports, Naked, Enduro, Chopper };

// The match is exact, and any other text, including an empty or misspelt style, becomes Sports.
Style StyleOf(const BikeModel& model)
{
    if (model.style == "naked")
        return Style::Naked;
    if (model.style == "enduro")
        return Style::Enduro;
    if (model.style == "chopper")
        return Style::Chopper;
    return Style::Sports;
}

// The finishes shared by every bike.
constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1.0f};
constexpr Color kChrome{0.78f, 0.79f, 0.82f, 1.0f};
constexpr Color kMetal{0.5f, 0.51f, 0.54f, 1.0f};
constexpr Color kEngine{0.27f, 0.28f, 0.3f, 1.0f};
constexpr Color kSeat{0.09f, 0.09f, 0.1f, 1.0f};
constexpr Color kLamp{1.0f, 0.96f, 0.8f, 1.0f};
constexpr Color kTail{0.8f, 0.08f, 0.06f, 1.0f};
constexpr Color kScreen{0.16f, 0.2f, 0.26f, 1.0f};

// Model colours carry no alpha, so the paint is made opaque here.
Color ColourOf(const BikeColour& c)
{
    return {c.r, c.g, c.b, 1.0f};
}

// A dark paint gets a bright trim and a light one a dark trim, so every bike's shape reads.
Color TrimOf(Color paint)
{
    // The weights add up to 1, so channels from 0 to 1 give a result from 0 to 1. Green counts
    // most: pure green gives 0.59, pure blue only 0.11.
    const float luminance = 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b;
    return luminance < 0.3f ? Color{0.9f, 0.68f, 0.2f, 1.0f} : Color{0.96f, 0.96f, 0.96f, 1.0f};
}

// Turns a part about the axis across the bike. A positive angle tips its front end down and its
// top forward, a negative one raises the front and leans the top back.
Quaternion Pitch(float degrees)
{
    return Quaternion::Euler(degrees, 0.0f, 0.0f);
}

// Adds m.exhausts pipes to the body's assembly, and none when the count is zero. Sports and Enduro
// pipes are placed once per side, while the Chopper stacks its pipes on one side.
void Exhausts(const BikeModel& m, Style style, MeshAssembly& a)
{
    const Color pipe = style == Style::Sports ? Color{0.22f, 0.22f, 0.24f, 1.0f} : kChrome;
    const float half = 0.5f * m.wheelBase;
    for (int i = 0; i < m.exhausts; ++i) {
        // Only a count of exactly two mirrors the second pipe to the other side. A single pipe
        // stays at positive x.
        const float side = m.exhausts == 2 && i == 1 ? -1.0f : 1.0f;
        switch (style) {
        case Style::Sports:
            a.Add(MeshAssembly::shapes().cylinderZ, {0.15f * side, 0.14f, -half + 0.2f}, {0.12f, 0.12f, 0.42f}, pipe, Pitch(-14.0f));
            // The chrome tip follows the silencer's slope: it sits 0.19 further back, and at 14
            // degrees that is a drop of about 0.05, from y 0.14 to 0.09.
            a.Add(MeshAssembly::shapes().cylinderZ, {0.15f * side, 0.09f, -half + 0.01f}, {0.09f, 0.09f, 0.02f}, kChrome, Pitch(-14.0f));
            a.AddRod({0.1f * side, -0.12f, 0.25f}, {0.15f * side, 0.1f, -half + 0.35f}, 0.05f, kMetal);
            break;
        case Style::Naked:
            a.AddRod({0.12f * side, 0.08f, 0.28f}, {0.14f * side, -0.12f, 0.05f}, 0.05f, kChrome);
            // Starts at the point where the previous rod ended, so the two read as one bent pipe.
            // Move both ends together.
            a.AddRod({0.14f * side, -0.12f, 0.05f}, {0.17f * side, 0.04f, -0.32f}, 0.05f, kChrome);
            a.Add(MeshAssembly::shapes().cylinderZ, {0.18f * side, 0.1f, -0.5f}, {0.12f, 0.12f, 0.42f}, kChrome, Pitch(-12.0f));
            break;
        case Style::Enduro:
            a.AddRod({0.1f * side, 0.05f, 0.3f}, {0.16f * side, 0.3f, -0.22f}, 0.05f, kChrome);
            a.Add(MeshAssembly::shapes().cylinderZ, {0.17f * side, 0.36f, -0.48f}, {0.11f, 0.11f, 0.4f},
                  Color{0.3f, 0.3f, 0.32f, 1.0f}, Pitch(-14.0f));
            break;
        case Style::Chopper:
            // Ignores side: pipe 0 lies at y -0.06 and pipe 1 at 0.06, both at x 0.2.
            a.Add(MeshAssembly::shapes().cylinderZ, {0.2f, -0.06f + 0.12f * static_cast<float>(i), -0.3f},
                  {0.08f, 0.08f, 1.0f}, kChrome, Pitch(-3.0f));
            // Joins the engine to its long pipe. That pipe is 1.0 long around z -0.3 and so
            // reaches forward to about 0.2, which puts the joint at z 0.18 just inside its end.
            // The engine end moves 0.3 back for the second pipe, one for each cylinder.
            a.AddRod({0.05f, 0.2f - 0.1f * static_cast<float>(i), 0.22f - 0.3f * static_cast<float>(i)},
                     {0.2f, -0.06f + 0.12f * static_cast<float>(i), 0.18f}, 0.07f, kChrome);
            break;
        }
    }
}

} // namespace

// Gives the positions that the other builders must agree on, in the body's space. The grip offset
// is relative to the handlebar, and the peg is given for the positive side only and mirrored when
// it is drawn. Changing a value here moves every part that is derived from it.
BikeLooks::Shape BikeLooks::ShapeOf(const BikeModel& model)
{
    Shape s{};
    // How far the axles hang below their attachment at rest: a target of 0.5 with 0.2 of travel
    // gives 0.1.
    s.axleDrop = model.suspensionTarget * model.suspensionDistance;
    // The body's origin stands at the rest height, so the ground is the same distance below it.
    s.groundY = -RaceSceneBuilder::RestHeight(model);
    switch (StyleOf(model)) {
    case Style::Sports:
        s.seat = {0.0f, 0.4f, -0.3f};
        s.handlebar = {0.0f, 0.47f, 0.43f};
        s.gripHalfWidth = 0.3f;
        s.gripOffset = {0.0f, 0.0f, -0.06f};
        s.peg = {0.2f, 0.06f, -0.3f};
        s.spineDegrees = 50.0f;
        break;
    case Style::Naked:
        s.seat = {0.0f, 0.38f, -0.27f};
        s.handlebar = {0.0f, 0.6f, 0.42f};
        s.gripHalfWidth = 0.36f;
        s.gripOffset = {0.0f, 0.04f, -0.1f};
        s.peg = {0.2f, 0.02f, -0.14f};
        s.spineDegrees = 24.0f;
        break;
    case Style::Enduro:
        s.seat = {0.0f, 0.5f, -0.24f};
        s.handlebar = {0.0f, 0.7f, 0.4f};
        s.gripHalfWidth = 0.4f;
        s.gripOffset = {0.0f, 0.04f, -0.08f};
        s.peg = {0.2f, 0.0f, -0.08f};
        s.spineDegrees = 20.0f;
        break;
    case Style::Chopper:
        s.seat = {0.0f, 0.26f, -0.3f};
        s.handlebar = {0.0f, 0.6f, 0.38f};
        s.gripHalfWidth = 0.38f;
        // The grips stand 0.2 above and 0.2 behind the bar's centre, which is why BuildHandlebar
        // bends this style's bar in two steps.
        s.gripOffset = {0.0f, 0.2f, -0.2f};
        // The only style with its pegs ahead of the origin; the others place them behind it.
        s.peg = {0.26f, 0.02f, 0.28f};
        s.spineDegrees = -6.0f;
        break;
    }
    return s;
}

// Merges frame, engine, bodywork, pegs and exhausts into one object. Wheels, bar, fork and swing
// arm are separate objects because they move against the body. Pieces tied to the seat use s.seat,
// so they follow a change in ShapeOf, while tank and engine have fixed places.
GameObject* BikeLooks::BuildBody(const BikeModel& m, Transform* parent)
{
    const Shape s = ShapeOf(m);
    const Style style = StyleOf(m);
    const Color paint = ColourOf(m.bodyColour);
    const Color accent = ColourOf(m.accentColour);
    const Color trim = TrimOf(paint);
    const auto& sh = MeshAssembly::shapes();
    const float half = 0.5f * m.wheelBase;
    // The steering head is taken from the bar's position so that the frame always reaches it:
    // Sports, with its bar at y 0.47 and z 0.43, gets 0.41 and 0.45.
    const Vector3 head{0.0f, s.handlebar.y - 0.06f, s.handlebar.z + 0.02f};
    MeshAssembly a;

    // Frame: two rails from the steering head to the swing arm's pivot, and the engine.
    for (const float side : {-1.0f, 1.0f}) {
        a.AddRod(head + Vector3{0.05f * side, 0.0f, 0.0f}, {0.1f * side, 0.3f, -0.05f}, 0.05f, accent);
        // Continues from the end of the rod above and stops at kArmPivot, the origin BuildSwingArm
        // works from, so frame and arm meet there.
        a.AddRod({0.1f * side, 0.3f, -0.05f}, BikeLooks::kArmPivot + Vector3{0.1f * side, 0.0f, 0.0f}, 0.05f, accent);
        a.AddRod(head + Vector3{0.04f * side, -0.05f, 0.0f}, {0.08f * side, -0.12f, 0.2f}, 0.04f, accent);
    }
    a.Add(sh.cylinderY, head, {0.08f, 0.16f, 0.08f}, accent, Pitch(-20.0f));
    // The seat's subframe.
    a.AddRod({0.0f, 0.3f, -0.05f}, {0.0f, s.seat.y - 0.05f, s.seat.z - 0.35f}, 0.04f, accent);

    switch (style) {
    case Style::Sports:
        a.Add(sh.box, {0.0f, 0.03f, 0.05f}, {0.3f, 0.3f, 0.4f}, kEngine);
        a.Add(sh.box, {0.0f, 0.45f, 0.12f}, {0.36f, 0.18f, 0.42f}, paint, Pitch(-6.0f));
        a.Add(sh.sphere, {0.0f, 0.53f, 0.1f}, {0.36f, 0.14f, 0.44f}, paint);
        a.Add(sh.box, {0.0f, 0.54f, 0.1f}, {0.08f, 0.1f, 0.46f}, trim);
        // Full fairing: the sides over the engine, the nose and the screen.
        a.Add(sh.box, {0.0f, 0.14f, 0.3f}, {0.44f, 0.34f, 0.55f}, paint, Pitch(-8.0f));
        a.Add(sh.box, {0.0f, 0.2f, 0.3f}, {0.45f, 0.05f, 0.5f}, trim, Pitch(-8.0f));
        a.Add(sh.box, {0.0f, 0.38f, 0.56f}, {0.4f, 0.26f, 0.26f}, paint, Pitch(-20.0f));
        // The quarter turn brings the cone's own y axis to point forward.
        a.Add(sh.cone, {0.0f, 0.37f, 0.74f}, {0.36f, 0.22f, 0.24f}, paint, Pitch(90.0f));
        a.Add(sh.box, {0.0f, 0.54f, 0.55f}, {0.3f, 0.2f, 0.02f}, kScreen, Pitch(-50.0f));
        for (const float side : {-1.0f, 1.0f})
            a.Add(sh.cylinderZ, {0.09f * side, 0.4f, 0.76f}, {0.08f, 0.05f, 0.04f}, kLamp);
        // The cushion's centre is half its thickness below s.seat.y, so its top lies exactly at
        // the seat point. The other styles keep the same rule with their own thickness.
        a.Add(sh.box, {0.0f, s.seat.y - 0.03f, s.seat.z}, {0.28f, 0.06f, 0.36f}, kSeat);
        a.Add(sh.box, {0.0f, s.seat.y + 0.04f, s.seat.z - 0.32f}, {0.26f, 0.14f, 0.42f}, paint, Pitch(-14.0f));
        a.Add(sh.box, {0.0f, s.seat.y + 0.06f, s.seat.z - 0.32f}, {0.27f, 0.03f, 0.4f}, trim, Pitch(-14.0f));
        a.Add(sh.box, {0.0f, s.seat.y + 0.09f, s.seat.z - 0.53f}, {0.14f, 0.05f, 0.02f}, kTail);
        break;
    case Style::Naked:
        a.Add(sh.box, {0.0f, 0.04f, 0.08f}, {0.34f, 0.3f, 0.4f}, kEngine);
        // Four cooling fins at y 0.22, 0.265, 0.31 and 0.355. Each is 0.025 thick, which leaves
        // gaps of 0.02.
        for (int fin = 0; fin < 4; ++fin)
            a.Add(sh.box, {0.0f, 0.22f + 0.045f * static_cast<float>(fin), 0.14f}, {0.38f, 0.025f, 0.26f}, kMetal);
        a.Add(sh.box, {0.0f, 0.47f, 0.12f}, {0.38f, 0.2f, 0.46f}, paint, Pitch(-4.0f));
        a.Add(sh.sphere, {0.0f, 0.56f, 0.12f}, {0.38f, 0.14f, 0.48f}, paint);
        // Centred on the tank's side, at half its 0.38 width, so half of the strip's thickness
        // stands out of the paint.
        a.Add(sh.box, {0.19f, 0.48f, 0.14f}, {0.02f, 0.06f, 0.3f}, trim);
        a.Add(sh.box, {-0.19f, 0.48f, 0.14f}, {0.02f, 0.06f, 0.3f}, trim);
        a.Add(sh.cylinderZ, {0.0f, 0.5f, 0.6f}, {0.21f, 0.21f, 0.12f}, kChrome);
        // The housing ends at z 0.66 and the lens is centred there, so it shows 0.01 in front of
        // the chrome.
        a.Add(sh.cylinderZ, {0.0f, 0.5f, 0.66f}, {0.17f, 0.17f, 0.02f}, kLamp);
        a.Add(sh.box, {0.0f, s.seat.y - 0.04f, s.seat.z}, {0.3f, 0.08f, 0.48f}, kSeat);
        a.Add(sh.box, {0.0f, 0.28f, -0.2f}, {0.3f, 0.14f, 0.22f}, paint);
        a.Add(sh.box, {0.0f, s.seat.y, s.seat.z - 0.34f}, {0.22f, 0.1f, 0.26f}, paint, Pitch(-10.0f));
        a.Add(sh.box, {0.0f, s.seat.y + 0.02f, s.seat.z - 0.48f}, {0.12f, 0.05f, 0.02f}, kTail);
        break;
    case Style::Enduro:
        a.Add(sh.box, {0.0f, 0.05f, 0.1f}, {0.26f, 0.3f, 0.32f}, kEngine);
        a.Add(sh.box, {0.0f, 0.5f, 0.2f}, {0.3f, 0.2f, 0.34f}, paint);
        for (const float side : {-1.0f, 1.0f})
            a.Add(sh.box, {0.17f * side, 0.4f, 0.28f}, {0.05f, 0.22f, 0.26f}, paint, Pitch(-15.0f));
        a.Add(sh.box, {0.0f, s.seat.y - 0.035f, s.seat.z + 0.04f}, {0.24f, 0.07f, 0.82f}, kSeat);
        a.Add(sh.box, {0.0f, 0.5f, s.seat.z - 0.5f}, {0.18f, 0.03f, 0.5f}, paint, Pitch(-12.0f));
        a.Add(sh.box, {0.0f, 0.36f, -0.36f}, {0.3f, 0.16f, 0.24f}, trim);
        // Number plate and the high front mudguard.
        a.Add(sh.box, {0.0f, 0.62f, 0.52f}, {0.26f, 0.22f, 0.03f}, trim, Pitch(-20.0f));
        // Placed from the wheelbase so that it stays over the front wheel: a wheelbase of 1.4 puts
        // its centre at z 0.75.
        a.Add(sh.box, {0.0f, 0.31f, half + 0.05f}, {0.16f, 0.03f, 0.55f}, paint, Pitch(5.0f));
        break;
    case Style::Chopper:
        // The two cylinders lean 30 degrees apart from upright, the rear one back and the front
        // one forward, which makes a V.
        for (const float side : {-1.0f, 1.0f})
            a.Add(sh.cylinderY, {0.0f, 0.12f, 0.12f + 0.05f * side}, {0.16f, 0.3f, 0.16f}, kChrome, Pitch(30.0f * side));
        a.Add(sh.box, {0.0f, -0.05f, 0.1f}, {0.28f, 0.2f, 0.38f}, kEngine);
        a.Add(sh.sphere, {0.0f, 0.44f, 0.12f}, {0.3f, 0.22f, 0.56f}, paint, Pitch(-8.0f));
        a.Add(sh.box, {0.0f, 0.5f, 0.12f}, {0.06f, 0.06f, 0.4f}, trim, Pitch(-8.0f));
        a.Add(sh.box, {0.0f, s.seat.y - 0.04f, s.seat.z}, {0.36f, 0.08f, 0.36f}, kSeat);
        a.Add(sh.box, {0.0f, 0.3f, -0.64f}, {0.32f, 0.05f, 0.5f}, paint, Pitch(12.0f));
        for (const float side : {-1.0f, 1.0f})
            a.AddRod({0.13f * side, 0.26f, -0.5f}, {0.12f * side, 0.66f, -0.6f}, 0.025f, kChrome);
        a.Add(sh.box, {0.0f, 0.58f, -0.6f}, {0.24f, 0.16f, 0.05f}, kSeat);
        a.Add(sh.cylinderZ, {0.0f, 0.5f, 0.56f}, {0.24f, 0.24f, 0.14f}, kChrome);
        a.Add(sh.cylinderZ, {0.0f, 0.5f, 0.63f}, {0.2f, 0.2f, 0.02f}, kLamp);
        a.Add(sh.box, {0.0f, 0.36f, -0.86f}, {0.1f, 0.05f, 0.03f}, kTail);
        break;
    }
    // Footpegs.
    for (const float side : {-1.0f, 1.0f})
        a.Add(sh.cylinderX, {s.peg.x * side, s.peg.y, s.peg.z}, {0.12f, 0.035f, 0.035f}, kMetal);
    Exhausts(m, style, a);
    return a.CreateObject("body", parent);
}

// Builds a wheel around the axle's origin, with x as the axle line. Every cylinder's first size is
// therefore a width and the other two are diameters, so a radius of 0.3 gives a tyre 0.6 high.
GameObject* BikeLooks::BuildWheel(const BikeModel& m, bool front, Transform* axle)
{
    const Style style = StyleOf(m);
    const auto& sh = MeshAssembly::shapes();
    const float r = m.wheelRadius;
    // The Naked width, front and rear; the other styles replace it below.
    float width = 0.16f;
    if (style == Style::Sports)
        width = front ? 0.14f : 0.2f;
    else if (style == Style::Enduro)
        width = 0.11f;
    else if (style == Style::Chopper)
        width = front ? 0.11f : 0.24f;
    // Any other text in the model's wheels gives the five-spoke wheel.
    const bool spoked = m.wheels == "spoked";
    const Color rim = spoked ? kChrome : (StyleOf(m) == Style::Sports ? ColourOf(m.accentColour) : kMetal);
    MeshAssembly a;
    a.Add(sh.cylinderX, Vector3::zero(), {width, 2.0f * r, 2.0f * r}, kTyre);
    // Each smaller disc is slightly wider than the one around it, so its faces stand clear and do
    // not share a plane with the larger one. The rim is 0.006 proud of the tyre on each side, the
    // dark centre 0.008 and the hub 0.02.
    a.Add(sh.cylinderX, Vector3::zero(), {width + 0.012f, 1.46f * r, 1.46f * r}, rim);
    a.Add(sh.cylinderX, Vector3::zero(), {width + 0.016f, 1.34f * r, 1.34f * r}, Color{0.12f, 0.12f, 0.13f, 1.0f});
    a.Add(sh.cylinderX, Vector3::zero(), {width + 0.04f, 0.14f, 0.14f}, kChrome);
    if (spoked) {
        constexpr int kSpokes = 14;
        for (int k = 0; k < kSpokes; ++k) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(k) / kSpokes;
            const Vector3 out{0.0f, std::cos(angle) * 0.66f * r, std::sin(angle) * 0.66f * r};
            const float side = k % 2 == 0 ? 0.035f : -0.035f;
            a.AddRod({side, 0.0f, 0.0f}, out, 0.012f, kChrome);
        }
    } else {
        for (int k = 0; k < 5; ++k) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(k) / 5.0f;
            const Vector3 out{0.0f, std::cos(angle) * 0.66f * r, std::sin(angle) * 0.66f * r};
            a.AddRod(Vector3::zero(), out, 0.05f, rim);
        }
    }
    // Brake discs: both sides at the front, one at the back.
    for (const float side : {1.0f, -1.0f}) {
        // Relies on the positive side coming first in the list: the rear wheel gets that disc and
        // leaves the loop before the second.
        if (!front && side < 0.0f)
            break;
        // The disc lies at the hub's end face: a width of 0.14 puts it at x 0.09. Its diameter
        // works out to 0.56 of the wheel's radius.
        a.Add(sh.cylinderX, {side * (0.5f * width + 0.02f), 0.0f, 0.0f}, {0.01f, 0.56f * r * 2.0f * 0.5f, 0.56f * r * 2.0f * 0.5f},
              kMetal);
    }
    return a.CreateObject("wheel", axle);
}

// Everything is placed around the handlebar's own origin, so the whole bar turns with that
// transform. Besides the mesh it leaves an empty object at the centre of each grip.
void BikeLooks::BuildHandlebar(const BikeModel& m, Transform* handlebar)
{
    const Shape s = ShapeOf(m);
    const auto& sh = MeshAssembly::shapes();
    MeshAssembly a;
    a.Add(sh.box, {0.0f, 0.0f, 0.0f}, {0.16f, 0.04f, 0.08f}, kMetal);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 grip{s.gripHalfWidth * side, s.gripOffset.y, s.gripOffset.z};
        const Vector3 inner{0.09f * side, 0.0f, 0.0f};
        if (StyleOf(m) == Style::Chopper) {
            // The first rod climbs to the grip's height, and the second runs back and outwards
            // from the same point to the grip.
            a.AddRod(inner, {0.22f * side, s.gripOffset.y, 0.0f}, 0.028f, kChrome);
            a.AddRod({0.22f * side, s.gripOffset.y, 0.0f}, grip - Vector3{0.05f * side, 0.0f, 0.0f}, 0.028f, kChrome);
        } else {
            // Stops 0.05 short of the grip's centre. The grip reaches 0.06 inwards, so the two
            // overlap by 0.01 and no gap shows.
            a.AddRod(inner, grip - Vector3{0.05f * side, 0.0f, 0.0f}, 0.028f, StyleOf(m) == Style::Sports ? kMetal : kChrome);
        }
        a.Add(sh.cylinderX, grip, {0.12f, 0.04f, 0.04f}, kSeat);
        // The lever starts at the grip's inner end and runs outwards in front of it.
        a.AddRod(grip + Vector3{-0.06f * side, 0.0f, 0.02f}, grip + Vector3{0.02f * side, 0.0f, 0.1f}, 0.012f, kMetal);
        // Child objects that mark the grip positions; they carry no mesh of their own.
        GameObject* g = GameObject::Create(side < 0.0f ? "grip_left" : "grip_right", handlebar);
        g->transform()->SetLocalPosition(grip);
    }
    a.CreateObject("bar", handlebar);
}

// Builds the fork as two objects, tubes on upper and sliders on lower, so that they can slide
// along each other. Both are laid along the line from the resting axle to the steering head.
void BikeLooks::BuildFork(const BikeModel& m, Transform* upper, Transform* lower)
{
    const Shape s = ShapeOf(m);
    const float half = 0.5f * m.wheelBase;
    // In the front axle's space: the axle at rest, the steering head above and behind it.
    const Vector3 axle{0.0f, -s.axleDrop, 0.0f};
    // Subtracting half the wheelbase moves the head from the body's space into the front axle's: a
    // Sports bar at z 0.43 with a wheelbase of 1.4 gives -0.27.
    const Vector3 head{0.0f, s.handlebar.y - 0.04f, s.handlebar.z - half};
    const Vector3 along = (head - axle).normalized();
    const float length = Vector3::Distance(axle, head);
    const Color tubes = StyleOf(m) == Style::Chopper ? kChrome : Color{0.2f, 0.2f, 0.22f, 1.0f};
    MeshAssembly top;
    MeshAssembly bottom;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 x{0.1f * side, 0.0f, 0.0f};
        // The tubes cover the line from 40 percent up to the head and the sliders from the axle up
        // to 45 percent, so at rest they overlap by 5 percent of the length.
        top.AddRod(axle + x + along * (0.4f * length), head + x, 0.045f, tubes);
        // The sliders sit on the lower object, which the bike moves 0.15 m below the wheel.
        const Vector3 lift{0.0f, BikeLooks::kForkDrop + s.axleDrop, 0.0f};
        bottom.AddRod(axle + x + lift, axle + x + lift + along * (0.45f * length), 0.06f, kChrome);
    }
    top.Add(MeshAssembly::shapes().box, head, {0.26f, 0.04f, 0.08f}, kMetal);
    top.CreateObject("tubes", upper);
    bottom.CreateObject("sliders", lower);
}

// Draws the arm from its pivot, so turning the transform swings the rear end about the frame's
// mounting point.
void BikeLooks::BuildSwingArm(const BikeModel& m, Transform* arm)
{
    const Shape s = ShapeOf(m);
    // In the arm's space, whose origin is the pivot: back to the rear axle.
    const Vector3 axle = Vector3{0.0f, -s.axleDrop, -0.5f * m.wheelBase} - BikeLooks::kArmPivot;
    MeshAssembly a;
    for (const float side : {-1.0f, 1.0f})
        a.AddRod({0.1f * side, 0.0f, 0.0f}, axle + Vector3{0.1f * side, 0.0f, 0.0f}, 0.05f, ColourOf(m.accentColour));
    // The sprung strut rises from just behind the pivot; the Chopper is drawn without one.
    if (StyleOf(m) != Style::Chopper)
        a.AddRod({0.0f, 0.05f, -0.05f}, {0.0f, 0.3f, 0.0f}, 0.06f, Color{0.85f, 0.55f, 0.1f, 1.0f});
    a.CreateObject("arm", arm);
}
