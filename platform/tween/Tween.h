#pragma once
// The game's tween calls: scale, move, anchored move, punch and value animations on a game object,
// run by the engine's TweenService. Each call returns at once; the animation advances once a frame
// after the routines. Example, a pop-in after 0.8 s that reports its end:
//
//   Tween::ScaleTo(*popup, Vector2{1.0f, 1.0f},
//                  {.durationSeconds = 1.0f, .delaySeconds = 0.8f, .ease = EaseType::OutElastic,
//                   .onComplete = [this] { OnPopupShown(); }});
//
// Rules the service keeps:
// - Start values are read when the delay is over (scale-from excepted, below).
// - One running tween per object and kind: a new scale, move, anchored or punch tween stops the
//   running one of its kind on that object (silently, without onComplete) when it is created and
//   again when its own delay is over. Tweens still waiting for their delay are left alone, so a
//   slide-in and a later slide-out may be queued together. Value tweens never replace each other.
// - A tween ends silently (no further callbacks) once its object is destroyed.
// - Stop leaves the target where it is, except a punch, which puts the scale back to its rest value.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenAxes.h"
#include "platform/tween/TweenOptions.h"

#include <cstdint>
#include <functional>

class GameObject;

struct Tween {
    enum class Kind { Scale, Move, Anchored, Punch, Value };

    // A started tween, to stop it again; false when nothing was started.
    struct Id {
        std::uint64_t value = 0;
        explicit operator bool() const { return value != 0; }
        bool operator==(const Id&) const = default;
    };

    // Local scale towards `to` (axes left out keep their value).
    static Id ScaleTo(GameObject& go, TweenAxes to, TweenOptions options = {});
    // Sets the local scale to `from` at once (axes left out keep their value), and after the delay
    // animates back to the scale the object had when the call was made.
    static Id ScaleFrom(GameObject& go, TweenAxes from, TweenOptions options = {});
    // Local position towards `to`, in the parent's space.
    static Id MoveTo(GameObject& go, TweenAxes to, TweenOptions options = {});
    // A UI element's anchored position towards `to` (x and y only; z is ignored). The object must
    // have a RectTransform; otherwise nothing starts and a warning is logged.
    static Id MoveAnchored(GameObject& go, TweenAxes to, TweenOptions options = {});
    // A decaying elastic shake of the local scale by up to `amount`, back to the rest scale at the
    // end of every pass. The ease is not used. Loop it with loopType Loop.
    static Id PunchScale(GameObject& go, Vector3 amount, TweenOptions options = {});

    // A number from `from` to `to`, handed to options.onUpdate every frame. With an owner the
    // tween ends silently when the owner is destroyed: give one whenever the callbacks reach into
    // scene objects.
    static Id ValueTo(GameObject& owner, float from, float to, TweenOptions options);
    static Id ValueTo(float from, float to, TweenOptions options);
    // The same for vectors and colours; `onValue` receives the value, options.onUpdate the progress.
    static Id ValueTo(GameObject& owner, Vector2 from, Vector2 to, std::function<void(Vector2)> onValue,
                      TweenOptions options);
    static Id ValueTo(GameObject& owner, Vector3 from, Vector3 to, std::function<void(Vector3)> onValue,
                      TweenOptions options);
    static Id ValueTo(GameObject& owner, Color from, Color to, std::function<void(Color)> onValue,
                      TweenOptions options);

    // Stops every tween of the object (and the value tweens it owns), or those of one kind.
    static void Stop(GameObject& go);
    static void Stop(GameObject& go, Kind kind);
    static void Stop(Id id);
    // Tweens of the object, running or waiting for their delay.
    static int Count(const GameObject& go);
};
