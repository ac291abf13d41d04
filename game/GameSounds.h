#pragma once
// The game's synthesised sound clips (made at build time into the sounds folder), loaded once
// and shared. A missing or damaged file logs one error and gives no clip. The music is streamed
// from its file while it plays (see AudioClip::StreamWav); the effects are held in memory.

#include <memory>
#include <string_view>

class AudioClip;

namespace GameSounds {

// The clip stored as NAME.wav in the sounds folder, e.g. Load("button").
std::shared_ptr<const AudioClip> Load(std::string_view name);

} // namespace GameSounds
