#pragma once
// The run's one audio manager: the menu music, the short effects of the menu and the race, the
// rider's hurt and respawn sounds, and the player's sound switch ("soundOnoff") for all audio.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;
class Scene;

class SoundManager : public Component {
public:
    enum class SoundEnum : int { Button = 0, Hurt = 1, Cheer = 2, Respawn = 3, Coins = 4, LevelComplete = 5 };

    static SoundManager* Instance() { return s_instance; }
    // The manager that plays the race's hurt and respawn sounds: the run's one manager while it is
    // enabled, else null. The race's control record calls it at a fall and at a respawn.
    static SoundManager* RaceSounds() { return s_raceSounds; }

    // scene data
    AudioSource* music_audio_source = nullptr;
    AudioSource* sound_audio_source = nullptr;
    // Music: entry 1 is the menu music, entry 0 the clip parked on the music source elsewhere.
    std::vector<std::shared_ptr<const AudioClip>> bg_clips;
    // Effects, indexed by SoundEnum.
    std::vector<std::shared_ptr<const AudioClip>> sound_clips;

    void PlaySound(int clip_index);
    void PlaySound(const std::shared_ptr<const AudioClip>& clip);
    void PlayBG(const std::shared_ptr<const AudioClip>& clip);
    void StopBG(const std::shared_ptr<const AudioClip>& clip);
    void StopBg_v();
    // Applies the sound switch: on unmutes both sources and sets the listener volume to 1; any
    // other value mutes them and sets it to 0, which silences every audio source of the game.
    void SetAudioSourceStatus();
    void PlayHurtSound() { PlaySound(static_cast<int>(SoundEnum::Hurt)); }
    void PlayRespawnSound() { PlaySound(static_cast<int>(SoundEnum::Respawn)); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Scene& scene);

    static inline SoundManager* s_instance = nullptr;
    bool m_duplicate = false;
    std::vector<std::uint64_t> m_subscriptions;  // tokens: loaded, unloaded
    static inline SoundManager* s_raceSounds = nullptr;
};
