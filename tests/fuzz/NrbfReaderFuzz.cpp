// libFuzzer target for the save file's binary reader. Any input must give a graph or an error
// (never a crash, a hang or a runaway allocation), and a graph that was read must write, read
// back, and write again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = NrbfReader::Read(std::span<const std::uint8_t>(data, size));
    if (!graph) {
        return 0;
    }
    auto written = NrbfWriter::Write(*graph, graph->Root());
    if (!written) {
        __builtin_trap();
    }
    auto again = NrbfReader::Read(*written);
    if (!again) {
        __builtin_trap();
    }
    auto rewritten = NrbfWriter::Write(*again, again->Root());
    if (!rewritten || *rewritten != *written) {
        __builtin_trap();
    }
    return 0;
}
