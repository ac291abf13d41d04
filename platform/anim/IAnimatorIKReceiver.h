#pragma once
// Implemented by a component that sets an Animator's hand goals and look-at in the animation pass.
// Once a frame, after Update and the routines and before LateUpdate, the AnimationSystem runs each
// enabled Animator; the Animator then calls OnAnimatorIK on every live component of its own object
// that implements this interface, in component order (not while the AnimationSystem is told that
// nobody sees the poses):
//
//   class Rider : public Component, public IAnimatorIKReceiver {
//       void OnAnimatorIK(int layerIndex) override { animator->SetIKPosition(...); }
//   };

class IAnimatorIKReceiver {
public:
    virtual ~IAnimatorIKReceiver() = default;
    // layerIndex: the animator layer being solved; the engine solves goals on the base layer (0).
    virtual void OnAnimatorIK(int layerIndex) = 0;
};
