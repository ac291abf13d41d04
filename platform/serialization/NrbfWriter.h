#pragma once
// Writes an object graph in the remoting binary format exactly as the standard .NET formatter
// writes the same graph: record order (the root, then referenced objects first in, first out),
// object ids from the formatter's single counter (with its gaps), a library record just before
// the first record that needs it, strings inline on first use and referenced afterwards,
// metadata reuse (ClassWithId) for every later object of a class, value types (structs) inline
// with negative ids, runs of nulls in arrays collapsed, and the message end.

#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfResult.h"

class NrbfWriter {
public:
    // Fails, writing nothing, when a value does not match its declared type, a reference is not
    // of the graph, or value types contain themselves.
    static NrbfResult<std::vector<std::uint8_t>> Write(const NrbfGraph& graph, NrbfRef root);
};
