#pragma once
// The global listener volume, as game code reaches it: 0..1, applied to everything the mixer
// produces; 0 silences every source of the game. It belongs to the running engine's AudioMixer;
// without a mixer it reads 1 and a change is ignored with a warning.

struct AudioListener {
    static float volume();
    static void SetVolume(float volume);
};
