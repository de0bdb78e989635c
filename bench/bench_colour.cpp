// Recolouring a large sprite against copying it: one pass over the same buffer, so the copy
// is the limit the kernel is held to. The last line gives the throughput ratio.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/kernel/colour_kernel.hpp"

namespace {

namespace k = pw::kernel;

constexpr size_t kWidth = 1024, kHeight = 2048, kPixels = kWidth * kHeight;
// The kernel's throughput on this sprite is held to this share of the copy's.
constexpr double kTargetRatio = 0.9;
constexpr int64_t kBytes = static_cast<int64_t>(kPixels * sizeof(uint32_t));

struct Buffers {
  std::vector<uint32_t> src, dst;
  Buffers() : src(kPixels), dst(kPixels) {
    std::mt19937 rng(7);
    for (auto& p : src) p = rng();
    std::memset(dst.data(), 0, kBytes);  // touch every page before timing
  }
};

Buffers& Shared() {
  static Buffers buffers;
  return buffers;
}

const k::ColourTransform& Busy() {
  static const k::ColourTransform t = k::MakeTransform(0.3f, 0.7f, 0.6f, 0.65f);
  return t;
}

void BM_Memcpy(benchmark::State& state) {
  auto& b = Shared();
  for (auto _ : state) {
    std::memcpy(b.dst.data(), b.src.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_Recolour(benchmark::State& state) {
  auto& b = Shared();
  for (auto _ : state) {
    k::Recolour(b.src.data(), b.dst.data(), kPixels, Busy());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.SetLabel(k::PathName(k::ActivePath()));
}

// A sprite that stays in the cache (256 KiB) shows the arithmetic rather than the memory.
constexpr size_t kCachedPixels = 256 * 256;

void BM_MemcpyCached(benchmark::State& state) {
  auto& b = Shared();
  for (auto _ : state) {
    std::memcpy(b.dst.data(), b.src.data(), kCachedPixels * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kCachedPixels * sizeof(uint32_t)});
}

/// Arguments: the path, the number of pixels.
void BM_RecolourPath(benchmark::State& state) {
  auto& b = Shared();
  const auto path = static_cast<k::KernelPath>(state.range(0));
  const auto pixels = static_cast<size_t>(state.range(1));
  for (auto _ : state) {
    k::RecolourWith(path, b.src.data(), b.dst.data(), pixels, Busy());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels * sizeof(uint32_t)));
  state.SetLabel(k::PathName(path));
}

void BM_MakeTransform(benchmark::State& state) {
  float h = 0.f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(k::MakeTransform(h, 0.7f, 0.6f, 0.65f));
    h = h < 1.f ? h + 0.001f : 0.f;
  }
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Recolour);
BENCHMARK(BM_MemcpyCached);
BENCHMARK(BM_MakeTransform);

/// Remembers the throughput of the copy and of the kernel to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end()) continue;
      // With repetitions, the median stands for the set; without, the single run does.
      const bool median = run.aggregate_name == "median";
      if (!median && !run.aggregate_name.empty()) continue;
      const std::string name = run.run_name.function_name;
      if (name == "BM_Memcpy") Take(copy_, copy_median_, median, it->second.value);
      if (name == "BM_Recolour") Take(kernel_, kernel_median_, median, it->second.value);
    }
  }
  double copy() const { return copy_; }
  double kernel() const { return kernel_; }

 private:
  static void Take(double& value, bool& from_median, bool median, double v) {
    if (from_median && !median) return;
    value = v;
    from_median = median;
  }
  double copy_ = 0, kernel_ = 0;
  bool copy_median_ = false, kernel_median_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (const auto path : k::AvailablePaths())
    benchmark::RegisterBenchmark("BM_RecolourPath", BM_RecolourPath)
        ->Args({static_cast<int>(path), kPixels})
        ->Args({static_cast<int>(path), kCachedPixels});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.copy() > 0 && reporter.kernel() > 0)
    std::printf(
        "recolour/memcpy throughput ratio: %.2f (%s path, one thread; target at least %.1f)\n",
        reporter.kernel() / reporter.copy(), k::PathName(k::ActivePath()), kTargetRatio);
  return 0;
}
