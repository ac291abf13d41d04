#pragma once
// The bounds every transfer of the game keeps, whoever sends it. A server may answer anything, so
// no answer is ever held in memory beyond what its caller asked for.

namespace TransferLimits {

// Largest body accepted when the caller names no smaller bound, in bytes: room for any document
// or page the services send, far below what would weigh on the game's memory.
inline constexpr long long kDefaultMaxBodyBytes = 1024 * 1024;
// Largest status line and headers of one answer together, in bytes. Ours are a few hundred bytes;
// a longer head stops the transfer as a too-large answer.
inline constexpr long long kMaxHeaderBytes = 64 * 1024;

} // namespace TransferLimits
