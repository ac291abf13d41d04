#pragma once
// Where the mixed sound goes. A back end is chosen once at start-up and handed to the AudioMixer.
//
// Plugging in a device: derive from AudioDevice and
//  - in Start, open the device and begin pulling sound: from the device's own thread (an SDL audio
//    callback, for example) call mixer.Mix(buffer, frames, channels, rateHz) for every buffer it
//    wants. Mix is thread-safe and advances every source's playback position by `frames`;
//  - in Stop, close the device; no Mix call may run or start after Stop returns;
//  - leave Frame empty: a device that pulls sound advances the positions through Mix. A device
//    without a real output (SilentAudioDevice) advances them in Frame instead.

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Called once by the mixer when it takes the device, on the main thread.
    virtual void Start(AudioMixer& mixer) = 0;
    // Called once by the mixer before it goes away, on the main thread.
    virtual void Stop() = 0;
    // Called on the main thread once a frame, in the render pass, with the frame's unscaled time.
    virtual void Frame(AudioMixer& /*mixer*/, float /*unscaledDeltaSeconds*/) {}
};
