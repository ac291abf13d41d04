#pragma once
// The player's engine: the idle loop on the bike's own audio source and a high-RPM loop that
// blends in with the revs, a gear-change sound at every shift, the skid sound while a wheel
// slides, and the start-up sound after a restart. Everything goes quiet once the race is over.

#include "platform/core/Component.h"

#include <memory>

class AudioClip;
class AudioSource;
class controlHub;
class pro_bike5;

class bike_sound : public Component {
public:
    // Below this the skids stop, km/h.
    static constexpr float kSkidMinSpeed = 1.0f;
    // Rear tyre's sideways stiffness below which it slides.
    static constexpr float kRearSlideStiffness = 0.5f;
    // Front brake torque this close to its full power locks the wheel, N·m.
    static constexpr float kFrontLockMargin = 10.0f;

    // scene data: clips
    std::shared_ptr<const AudioClip> engineStartSound;
    std::shared_ptr<const AudioClip> gearingSound;
    std::shared_ptr<const AudioClip> IdleRPM;
    std::shared_ptr<const AudioClip> highRPM;
    std::shared_ptr<const AudioClip> skid;

    // state
    pro_bike5* linkToBike = nullptr;
    int lastGear = 0;
    AudioSource* highRPMAudio = nullptr;  // created at start
    AudioSource* skidSound = nullptr;     // created at start
    bool isSkidingFront = false;
    bool isSkidingRear = false;
    controlHub* outsideControls = nullptr;

    // A short rev-up made from an engine loop: the loop played over `seconds` with its pitch
    // rising from idle to twice that, fading out at the end.
    static std::shared_ptr<const AudioClip> MakeStartClip(const AudioClip& engineLoop, float seconds = 0.9f);

    // engine hooks
    void Start() override;
    void Update() override;

private:
    void StartIdle();
    void FollowRevs(float revs);
    void SilenceAll();
    void CheckRearSkid(float speed);
    void CheckFrontSkid(float speed);

    AudioSource* m_engine = nullptr;  // the bike's own source
};
