#pragma once
// libcurl's global start-up, done once for the process before the first transfer handle. The
// library would start itself on a first handle too, but not safely when two threads make their
// first handles at the same time (the SDKs' workers and the network worker can), and its TLS
// library then keeps state it never frees.

namespace CurlGlobal {

// Any thread, any number of times: the start-up runs once, the first caller waits for it.
void Start();

} // namespace CurlGlobal
