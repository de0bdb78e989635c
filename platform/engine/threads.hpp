#pragma once
// How many threads the CPU-heavy parts (picture decoding, slot pictures) may use.

#include <algorithm>
#include <thread>

namespace pw {

/// Threads that may work at once, at most `cap`; 1 in a build without threads (the web).
inline unsigned UsableThreads(unsigned cap) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)cap;
  return 1;
#else
  return std::clamp(std::thread::hardware_concurrency(), 1u, cap);
#endif
}

}  // namespace pw
