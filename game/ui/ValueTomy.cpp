/*
 * Animates a fill amount or a volume through a value tween, with a component added to the target
 * that the tween destroys on completion. The callbacks hold handles and do nothing once their
 * object or source is gone.
 */
#include "game/ui/ValueTomy.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void ValueTomy::FillAmountTo(GameObject* target, float value, float fillTime, float delayTime, EaseType ease)
{
    if (!target)
        return;
    ValueTomy* animator = target->AddComponent<ValueTomy>();
    Handle<GameObject> object(target);
    Handle<Component> self(animator);
    Tween::ValueTo(*target, 0.0f, value,
                   {.durationSeconds = fillTime,
                    .delaySeconds = delayTime,
                    .ease = ease,
                    .onUpdate =
                        [object](float fill) {
                            // The image is looked up at each update, so a target without one runs
                            // the tween with no visible effect.
                            if (GameObject* go = object.Get())
                                if (Image* image = go->GetComponent<Image>())
                                    image->SetFillAmount(fill);
                        },
                    .onComplete = [self] { Destroy(self.Get()); }});
}

void ValueTomy::VolumeTo(GameObject* target, float value, float fillTime, float delayTime, EaseType ease)
{
    if (!target)
        return;
    AudioSource* source = target->GetComponent<AudioSource>();
    if (!source)
        return;
    ValueTomy* animator = target->AddComponent<ValueTomy>();
    Handle<AudioSource> audio(source);
    Handle<Component> self(animator);
    // The starting volume is read now, not after the delay, so a change made during the delay is
    // overwritten by the first update.
    Tween::ValueTo(*target, source->volume(), value,
                   {.durationSeconds = fillTime,
                    .delaySeconds = delayTime,
                    .ease = ease,
                    .onUpdate =
                        [audio](float volume) {
                            if (AudioSource* s = audio.Get())
                                s->SetVolume(volume);
                        },
                    .onComplete =
                        [audio, self] {
                            // The source's real volume is tested rather than the requested one: a
                            // fade to 0 stops playback, a fade to 0.3 leaves it playing.
                            if (AudioSource* s = audio.Get(); s && s->volume() <= 0.0f)
                                s->Stop();
                            Destroy(self.Get());
                        }});
}
