/*
 * Starts alpha tweens on an object's Text and Image, and attaches a fader component whose
 * disabling resets the shared flag. An image fade reads that flag when it completes, not when it
 * starts, so the last write to it decides what happens to the object.
 */
#include "game/ui/AlphaScript.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Switching off a fader puts the shared flag back to true, so a fade completing later leaves its
// object active unless a new call passes false.
void AlphaScript::OnDisable()
{
    IsNeedImageFalse = true;
}

void AlphaScript::AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime, EaseType ease,
                           bool ObjActive)
{
    if (!TweenObj)
        return;
    IsNeedImageFalse = ObjActive;
    AlphaScript* fader = TweenObj->AddComponent<AlphaScript>();
    Handle<Component> self(fader);

    if (Text* text = TweenObj->GetComponent<Text>()) {
        Handle<Text> target(text);
        Tween::ValueTo(*TweenObj, text->color.a, AlphaTo,
                       {.durationSeconds = TweenTime, .delaySeconds = DelayTime, .ease = ease,
                        .onUpdate = [target](float alpha) {
                            // The tween holds a handle, not the pointer, because the text may be
                            // gone before a delayed fade ends.
                            if (Text* t = target.Get())
                                t->color.a = alpha;
                        }});
    }
    if (Image* image = TweenObj->GetComponent<Image>()) {
        Handle<Image> target(image);
        Handle<GameObject> object(TweenObj);
        Tween::ValueTo(*TweenObj, image->color.a, AlphaTo,
                       {.durationSeconds = TweenTime, .delaySeconds = DelayTime, .ease = ease,
                        .onUpdate =
                            [target](float alpha) {
                                if (Image* i = target.Get())
                                    i->color.a = alpha;
                            },
                        .onComplete =
                            [object, self] {
                                if (GameObject* go = object.Get(); go && !IsNeedImageFalse)
                                    go->SetActive(false);
                                Destroy(self.Get());
                            }});
    }
}
