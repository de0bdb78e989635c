// Writing and reading a saved doll of 30 items in memory, the size of a well-dressed doll.
// The target is at most 10 microseconds for each direction.

#include <benchmark/benchmark.h>

#include <string>

#include "saves/format/save_file.hpp"

namespace {

// Builds one record whose five lists run in step, one entry per item, and times turning it into
// bytes and reading those bytes back. Both benchmarks start from this same record, so their byte
// rates rest on the same encoded size. Hue runs from 0 to 0.29 and brightness from 0.5 to 0.645,
// so the items differ in name and colour.
pw::saves::Save ThirtyItems() {
  pw::saves::Save r;
  for (int i = 0; i < 30; ++i) {
    r.savedItemStr.push_back("girl1_garment_" + std::to_string(i));
    r.savedHueFlt.push_back(0.01f * static_cast<float>(i));
    r.savedSatFlt.push_back(0.5f);
    r.savedBrightFlt.push_back(0.5f + 0.005f * static_cast<float>(i));
    r.savedContrastFlt.push_back(0.5f);
  }
  r.charactername = "Mira";
  r.characterjob = "Florist";
  r.characterbio = "Grows pinwheel roses on the balcony and names every one of them.";
  r.characterzodiac = "Leo";
  return r;
}

void BM_EncodeSave(benchmark::State& state) {
  const pw::saves::Save record = ThirtyItems();
  for (auto _ : state) {
    std::string bytes = pw::saves::EncodeSave(record);
    benchmark::DoNotOptimize(bytes.data());
  }
  // One more encoding after the loop supplies the size, so measuring it costs the timed part
  // nothing.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(pw::saves::EncodeSave(record).size()));
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeSave(benchmark::State& state) {
  // Encoded once before the loop, so only the decoding is timed.
  const std::string bytes = pw::saves::EncodeSave(ThirtyItems());
  for (auto _ : state) {
    auto result = pw::saves::DecodeSave(bytes);
    if (!result) state.SkipWithError(result.error.Message().c_str());
    benchmark::DoNotOptimize(result.record);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
