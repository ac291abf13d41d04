/*
 * Mixes the engine sound from two looping sources: as the revs rise, the idle loop fades and the
 * high-RPM loop grows. Start creates the extra sources, and Update then reads the bike controller
 * and the control hub each frame to set pitch and volume and to fire the restart, gear and skid
 * sounds. The skid flags remember which wheel started the skid clip, so it is not started again on
 * every frame of a slide.
 */
#include "race/bike/bike_sound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "race/bike/pro_bike5.h"
#include "race/control/controlHub.h"

#include <vector>

std::shared_ptr<const AudioClip> bike_sound::MakeStartClip(const AudioClip& engineLoop, float seconds)
{
    const int rate = engineLoop.frequency();
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    const int loopFrames = engineLoop.samples();
    // A length of zero or less, or an empty loop, gives no clip, and the places that play the
    // start sound skip a null one.
    if (frames <= 0 || loopFrames <= 0)
        return nullptr;
    std::vector<float> out(static_cast<std::size_t>(frames));
    double position = 0.0;  // frames into the loop
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Full volume for the first 80 percent, then a straight fall: t = 0.9 gives 0.5.
        const float fade = t < 0.8f ? 1.0f : (1.0f - t) / 0.2f;
        out[static_cast<std::size_t>(i)] = engineLoop.Sample(static_cast<int>(position) % loopFrames, 0) * fade;
        // The step averages 1.5 frames, so a 0.9 s clip reads about 1.35 s of the loop, which is
        // why the read position wraps round.
        position += 1.0 + static_cast<double>(t);  // pitch 1 rising to 2
    }
    return std::make_shared<const AudioClip>("engine_start", std::move(out), 1, rate);
}

void bike_sound::Start()
{
    outsideControls = controlHub::Find();
    // Fetched before the two sources below are added, so the lookup finds the source the bike
    // already had.
    m_engine = GetComponent<AudioSource>();
    highRPMAudio = gameObject()->AddComponent<AudioSource>();
    highRPMAudio->playOnAwake = false;
    highRPMAudio->SetLoop(true);
    highRPMAudio->SetClip(highRPM);
    highRPMAudio->SetPitch(0.0f);
    highRPMAudio->SetVolume(0.0f);
    skidSound = gameObject()->AddComponent<AudioSource>();
    skidSound->playOnAwake = false;
    skidSound->SetLoop(false);
    skidSound->SetClip(skid);
    skidSound->SetPitch(1.0f);
    skidSound->SetVolume(1.0f);
    linkToBike = GetComponent<pro_bike5>();
    if (m_engine && engineStartSound)
        m_engine->PlayOneShot(engineStartSound);
    // Needs highRPMAudio to exist, so it comes after the sources are created.
    StartIdle();
    if (linkToBike)
        lastGear = linkToBike->CurrentGear;
}

void bike_sound::StartIdle()
{
    if (m_engine) {
        m_engine->SetClip(IdleRPM);
        m_engine->SetLoop(true);
        m_engine->Play();
    }
    highRPMAudio->Play();
}

void bike_sound::Update()
{
    if (!linkToBike || !m_engine)
        return;
    const bool raceOver = outsideControls && outsideControls->LevlCmpltenginesoundof;
    if (raceOver) {
        // Once over, everything stays quiet: no restart, gear or skid sound plays again.
        SilenceAll();
        return;
    }
    const float max = linkToBike->MaxEngineRPM;
    // The absolute value keeps the revs positive when the wheel turns backwards, and a maximum of
    // zero counts as no revs.
    FollowRevs(max != 0.0f ? Mathf::Abs(linkToBike->EngineRPM / max) : 0.0f);

    if (outsideControls && outsideControls->restartBike) {
        // Pitch goes back to 1 so that the start sound isn't played at the pitch FollowRevs has
        // just set.
        m_engine->Stop();
        m_engine->SetPitch(1.0f);
        if (engineStartSound)
            m_engine->PlayOneShot(engineStartSound);
        StartIdle();
    }
    if (linkToBike->CurrentGear != lastGear) {
        if (gearingSound)
            m_engine->PlayOneShot(gearingSound);
        lastGear = linkToBike->CurrentGear;
    }
    const float speed = linkToBike->bikeSpeed;
    CheckRearSkid(speed);
    CheckFrontSkid(speed);
}

void bike_sound::FollowRevs(float revs)
{
    // At half revs the idle loop plays at pitch 1.5 and volume 0.5, the high loop at 0.5 for both.
    m_engine->SetPitch(revs + 1.0f);
    m_engine->SetVolume(1.0f - revs);
    highRPMAudio->SetPitch(revs);
    highRPMAudio->SetVolume(revs);
}

void bike_sound::SilenceAll()
{
    if (m_engine->isPlaying())
        m_engine->Stop();
    if (highRPMAudio->isPlaying())
        highRPMAudio->Stop();
    if (skidSound->isPlaying())
        skidSound->Stop();
    isSkidingFront = false;
    isSkidingRear = false;
}

void bike_sound::CheckRearSkid(float speed)
{
    const WheelCollider* rear = linkToBike->coll_rearWheel;
    if (!rear)
        return;
    // The bike controller sets this to 1 minus its grip loss, so the slide starts once more than
    // half the grip is gone.
    const float stiffness = rear->sidewaysFriction.stiffness;
    if (stiffness < kRearSlideStiffness && !isSkidingRear && speed > kSkidMinSpeed) {
        skidSound->Play();
        isSkidingRear = true;
    } else if ((stiffness >= kRearSlideStiffness && isSkidingRear) || speed <= kSkidMinSpeed) {
        skidSound->Stop();
        isSkidingRear = false;
    }
}

void bike_sound::CheckFrontSkid(float speed)
{
    const WheelCollider* front = linkToBike->coll_frontWheel;
    if (!front)
        return;
    // The controller scales this power once at its start, so it compares directly with the wheel's
    // brake torque.
    const float power = linkToBike->frontBrakePower;
    if (front->brakeTorque >= power - kFrontLockMargin && !isSkidingFront && speed > kSkidMinSpeed) {
        skidSound->Play();
        isSkidingFront = true;
    } else if ((front->brakeTorque < power && isSkidingFront) || speed <= kSkidMinSpeed) {
        skidSound->Stop();
        isSkidingFront = false;
    }
}
