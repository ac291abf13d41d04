// libFuzzer target for the replay reader. Any input must give a replay or an error (never a
// crash, a hang or a runaway allocation), and a replay that was read must write and read back to
// the same replay.

#include <cstddef>
#include <cstdint>
#include <span>

#include "race/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayFile::ReadResult read = ReplayFile::Decode(std::span<const std::uint8_t>(data, size));
    if (!read) {
        if (read.error.empty())
            __builtin_trap();
        return 0;
    }
    const ReplayFile::ReadResult again = ReplayFile::Decode(read.replay->Encode());
    if (!again || !(*again.replay == *read.replay))
        __builtin_trap();
    return 0;
}
