// Estimate speed on deterministic 16-bit filters, against the work every estimate must do:
// recoding each tap and building and hashing each of its pattern strings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_filters.h"
#include "engine/encode_digits.h"
#include "engine/pattern_key.h"
#include "engine/pattern_walker.h"
#include "estimate/calculate.h"
#include "estimate/heap_reuse.h"

namespace ventaric {
namespace {

// The patterns that the filter's taps enumerate.
double Patterns(const FilterParams& params) {
  uint64_t patterns = 0;
  for (int64_t c : params.coefs) patterns += PatternCount(EncodeDigits(c).size());
  return static_cast<double>(patterns);
}

void BM_Estimate(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Calculate(params));
  state.counters["patterns"] = Patterns(params);
}

void BM_EnumerateOnly(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  PatternWalker walker;
  for (auto _ : state) {
    for (int64_t c : params.coefs) {
      walker.ForEach(EncodeDigits(c), [](uint64_t mask, PatternKey key, size_t) {
        benchmark::DoNotOptimize(mask);
        benchmark::DoNotOptimize(HashKey(key));
      });
    }
  }
  state.counters["patterns"] = Patterns(params);
}

void BM_EstimateDefault(benchmark::State& state) {
  FilterParams params;
  params.coefs = {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3};
  params.in_min = 0;
  params.in_max = 1;
  params.dc_gain = -0.5;
  params.decim = 2;
  for (auto _ : state) benchmark::DoNotOptimize(Calculate(params));
}

// The 115 integer filters from the literature, with 16-bit signed input.
std::vector<FilterParams> LiteratureFilters() {
  std::ifstream file(VENTARIC_LITERATURE_FILTERS);
  std::vector<FilterParams> filters;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    FilterParams params;
    std::istringstream items(line.substr(line.rfind('\t') + 1));
    for (std::string item; std::getline(items, item, ',');)
      params.coefs.push_back(std::stoll(item));
    params.in_min = -32768;
    params.in_max = 32767;
    params.decim = 1;
    filters.push_back(params);
  }
  return filters;
}

void BM_EstimateLiterature(benchmark::State& state) {
  const std::vector<FilterParams> filters = LiteratureFilters();
  for (auto _ : state) {
    for (const FilterParams& params : filters) benchmark::DoNotOptimize(Calculate(params));
  }
  state.counters["filters"] = static_cast<double>(filters.size());
}

void FilterSizes(benchmark::internal::Benchmark* bench) {
  for (int64_t kind : {0, 1}) {
    for (int64_t taps : {63, 255, 1023}) bench->Args({kind, taps});
  }
  bench->Args({2, 1023});
}

BENCHMARK(BM_Estimate)->Apply(FilterSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnumerateOnly)->Apply(FilterSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimateDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimateLiterature)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventaric

// Like the window and the command line, keep freed memory for the next estimate.
int main(int argc, char** argv) {
  ventaric::KeepFreedMemoryForNextEstimate();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
