#pragma once
// CTest runs every benchmark once, as briefly as it can (PW_BENCH_SMOKE is set there), so
// that none breaks or crashes unseen; a benchmark that fixes its own length asks here.

#include <cstdint>
#include <cstdlib>

namespace pw::bench {

inline bool Smoke() {
  return std::getenv("PW_BENCH_SMOKE") != nullptr;
}
/// A benchmark's own minimum time, in seconds.
inline double MinTime(double seconds) {
  return Smoke() ? 1e-6 : seconds;
}
/// A benchmark's own number of iterations.
inline int64_t Iterations(int64_t n) {
  return Smoke() ? 1 : n;
}

}  // namespace pw::bench
