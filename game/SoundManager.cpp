/*
 * Keeps one sound manager alive across scene loads, with one source for music and one for effects.
 * Scene events drive the music: unloading a scene stops it, and loading one either starts the menu
 * music or leaves the source stopped. Awake must run before OnEnable, which reads the duplicate
 * mark set there.
 */
#include "game/SoundManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

void SoundManager::Awake()
{
    if (s_instance && s_instance != this) {
        // A later copy from reloading a scene: it removes itself and subscribes to nothing.
        m_duplicate = true;
        Destroy(gameObject());
        return;
    }
    s_instance = this;
    DontDestroyOnLoad(gameObject());
    SetAudioSourceStatus();
}

void SoundManager::OnEnable()
{
    if (m_duplicate || !m_subscriptions.empty())
        return;
    // The order matters: OnDisable removes entry 0 from the load event and entry 1 from the unload
    // event. Both listeners capture this object, so they must not outlive it.
    m_subscriptions = {
        SceneManager::sceneLoaded().AddListener([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); }),
        SceneManager::sceneUnloaded().AddListener([this](const std::string&, int) {
            if (music_audio_source)
                music_audio_source->Stop();
        }),
    };
    s_raceSounds = this;
}

void SoundManager::OnDisable()
{
    if (m_subscriptions.empty())
        return;
    SceneManager::sceneLoaded().RemoveListener(m_subscriptions[0]);
    SceneManager::sceneUnloaded().RemoveListener(m_subscriptions[1]);
    m_subscriptions.clear();
    if (s_raceSounds == this)
        s_raceSounds = nullptr;
}

void SoundManager::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void SoundManager::OnSceneLoaded(Scene& scene)
{
    // The music runs only in the menu, from its beginning on every return.
    if (scene.name == "MenuScene" && bg_clips.size() > 1)
        PlayBG(bg_clips[1]);
    else
        StopBg_v();
}

void SoundManager::PlaySound(int clip_index)
{
    if (clip_index >= 0 && clip_index < static_cast<int>(sound_clips.size()))
        PlaySound(sound_clips[static_cast<std::size_t>(clip_index)]);
}

void SoundManager::PlaySound(const std::shared_ptr<const AudioClip>& clip)
{
    if (clip && sound_audio_source)
        sound_audio_source->PlayOneShot(clip);
}

void SoundManager::PlayBG(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip || !music_audio_source)
        return;
    music_audio_source->SetClip(clip);
    music_audio_source->Play();
}

void SoundManager::StopBG(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip || !music_audio_source)
        return;
    music_audio_source->SetClip(clip);
    music_audio_source->Stop();
}

void SoundManager::StopBg_v()
{
    // Clip 0 is set on the source but not played; with no clips the source is left as it is.
    if (!bg_clips.empty())
        StopBG(bg_clips[0]);
}

void SoundManager::SetAudioSourceStatus()
{
    // A missing setting counts as on, and a stored value other than 1 as off. It is read only
    // here, so call this again after changing it.
    const bool on = Preferences::GetInt("soundOnoff", 1) == 1;
    for (AudioSource* source : {music_audio_source, sound_audio_source})
        if (source)
            source->SetMute(!on);
    // The listener's volume also silences sources this manager does not hold.
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
}
