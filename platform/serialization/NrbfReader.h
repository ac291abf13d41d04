#pragma once
// Reads one object graph in the remoting binary format that the standard .NET formatter writes
// (the save file). Damaged or hostile input gives an error, never a crash: every count and length
// is checked against the bytes that remain before anything is allocated, nesting is bounded, and
// the number of values (members plus array elements) is capped.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfResult.h"

struct NrbfReadLimits {
    // Records nested inside member values (structs inside structs); the save file nests 3 deep.
    std::size_t maxDepth = 64;
    // Objects, member values and array elements together. Runs of nulls take five bytes for any
    // count, so the input size alone does not bound them. About 32 bytes each.
    std::size_t maxValues = std::size_t{1} << 20;
};

class NrbfReader {
public:
    // Accepts the records the formatter writes for a class graph: the stream header, libraries,
    // the four class records with or without member types, metadata reuse (ClassWithId),
    // strings, the four array records, typed primitives, member references (also forward ones),
    // the three null records and the message end. Bytes after the message end are ignored, as
    // the formatter ignores them. The graph's Root() is the header's root object.
    static NrbfResult<NrbfGraph> Read(std::span<const std::uint8_t> bytes,
                                      const NrbfReadLimits& limits = {});
};
