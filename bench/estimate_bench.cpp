// Estimate speed on deterministic filters, against two references: the work every estimate
// must do (recoding each tap, building and hashing each of its pattern strings) and the least
// that a dictionary of those keys adds to it (finding or adding each key and counting it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_filters.h"
#include "engine/encode_digits.h"
#include "engine/pattern_index.h"
#include "engine/pattern_key.h"
#include "engine/pattern_walker.h"
#include "estimate/calculate.h"
#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "programs/estimate_worker.h"
#include "programs/heap_reuse.h"
#include "tests/fixtures/literature_filters.h"

namespace ventaric {
namespace {

// The patterns of the filter's taps by length, to size an index for them.
CountsByLength PatternsByLength(const FilterParams& params) {
  CountsByLength patterns{};
  for (int64_t c : params.coefs) {
    const CountsByLength& counts = PatternCountsByLength(EncodeDigits(c).size());
    for (size_t codes = 0; codes < patterns.size(); ++codes) patterns[codes] += counts[codes];
  }
  return patterns;
}

// The patterns that the filter's taps enumerate.
double Patterns(const FilterParams& params) {
  uint64_t patterns = 0;
  for (const uint64_t n : PatternsByLength(params)) patterns += n;
  return static_cast<double>(patterns);
}

void BM_Estimate(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Calculate(params));
  state.counters["patterns"] = Patterns(params);
}

// The same filters in the transposed form: the same expression building, a graph turned around
// and counted with exact constants.
void BM_EstimateTransposed(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TraceEstimate(params, FilterForm::kTransposed).counts.tallies);
  }
}

// A form's estimate pipelined after every adder level, and the automatic choice of the fewest
// registers that meet a clock (every depth counted again with delays).
void BM_Pipelined(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(1), state.range(2));
  const auto form = static_cast<FilterForm>(state.range(0));
  Pipelining pipelining;
  pipelining.levels = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TraceEstimate(params, form, {}, pipelining).counts.tallies);
  }
}

void BM_PipelinedToAClock(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(1), state.range(2));
  const auto form = static_cast<FilterForm>(state.range(0));
  Pipelining pipelining;
  pipelining.clock_hz = 1e6;  // met as it is: every depth is still measured
  pipelining.timing.emplace();
  for (auto& pins : pipelining.timing->delay_s) {
    for (auto& outs : pins) outs = {0.3e-9, 0.2e-9};
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(TraceEstimate(params, form, {}, pipelining).counts.tallies);
  }
}

// A form's polyphase interpolator by 4 (a phase per fourth tap, the commutator counted), and
// the transposed form's partial sums pruned to a 16-bit output within 1 LSB (counted, pruned,
// counted again).
void BM_Interpolator(benchmark::State& state) {
  FilterParams params = BenchFilter(state.range(1), state.range(2));
  params.decim = 1;
  params.interp = 4;
  const auto form = static_cast<FilterForm>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TraceEstimate(params, form).counts.tallies);
}

void BM_PrunedTransposed(benchmark::State& state) {
  FilterParams params = BenchFilter(state.range(0), state.range(1));
  params.output_bits = 16;
  params.prune_lsb = 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TraceEstimate(params, FilterForm::kTransposed).counts.tallies);
  }
}

// The critical path of a form's estimate: its plan counted again with depths and delays.
void BM_CriticalPath(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(1), state.range(2));
  const EstimateTrace trace = TraceEstimate(params, static_cast<FilterForm>(state.range(0)));
  CellTiming timing;
  for (auto& pins : timing.delay_s) {
    for (auto& outs : pins) outs = {0.3e-9, 0.2e-9};
  }
  for (auto _ : state) benchmark::DoNotOptimize(CriticalPathOf(trace, timing));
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

// What any dictionary of packed keys costs at the least, against which the estimate's own work
// can be judged: every pattern's key found or added in the index, its slot prefetched a few
// patterns ahead as the estimate does, and a count per key raised. No instances, no choices.
void BM_CountKeysOnly(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  const CountsByLength patterns = PatternsByLength(params);
  PatternWalker walker;
  struct Pending {
    PatternKey key;
    uint64_t hash;
    size_t codes;
  };
  constexpr size_t kLookahead = 16;
  for (auto _ : state) {
    state.PauseTiming();
    PatternIndex index;
    index.Reserve(patterns);
    std::vector<uint32_t> counts;
    counts.reserve(static_cast<size_t>(Patterns(params)));
    state.ResumeTiming();
    const auto count = [&](const Pending& p) {
      bool added = false;
      const uint32_t* slot =
          index.FindOrAdd(p.key, p.codes, p.hash, static_cast<uint32_t>(counts.size()), added);
      if (added) {
        counts.push_back(1);
      } else {
        ++counts[*slot];
      }
    };
    std::array<Pending, kLookahead> ahead;
    size_t seen = 0;
    for (int64_t c : params.coefs) {
      walker.ForEach(EncodeDigits(c), [&](uint64_t, PatternKey key, size_t codes) {
        const uint64_t hash = HashKey(key);
        index.Prefetch(codes, hash);
        ahead[seen++ % kLookahead] = {key, hash, codes};
        if (seen >= kLookahead) count(ahead[seen % kLookahead]);
      });
    }
    for (size_t i = seen >= kLookahead ? seen - kLookahead + 1 : 0; i < seen; ++i) {
      count(ahead[i % kLookahead]);
    }
    benchmark::DoNotOptimize(counts.data());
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
  std::vector<FilterParams> filters;
  for (std::vector<int64_t>& coefs : testing::LiteratureFilters()) {
    filters.push_back(
        {.coefs = std::move(coefs), .add_term = 0, .in_min = -32768, .in_max = 32767});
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

// The page faults of the whole process so far: fresh memory faults in page by page.
int64_t PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Runs `estimate` (which waits for its result) in every iteration, and counts the page faults
// an estimate takes.
template <class Estimate>
void EstimateBeside(benchmark::State& state, Estimate estimate) {
  const int64_t faults = PageFaults();
  for (auto _ : state) benchmark::DoNotOptimize(estimate());
  state.counters["faults"] = benchmark::Counter(static_cast<double>(PageFaults() - faults),
                                                benchmark::Counter::kAvgIterations);
}

// An estimate run beside a window, waited for on the calling thread: on a thread started for it,
// which keeps no large block from one estimate to the next, or on the window's one worker
// thread, which keeps them. Wall time, as the estimates run on other threads.
void BM_EstimateOnNewThread(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  EstimateBeside(state, [&params] {
    return std::async(std::launch::async, [&params] { return Calculate(params); }).get();
  });
}

void BM_EstimateOnWorker(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  EstimateWorker worker;
  EstimateBeside(state, [&params, &worker] {
    return worker.Run([&params] { return Calculate(params); }).get();
  });
}

void FilterSizes(benchmark::internal::Benchmark* bench) {
  for (int64_t kind : {0, 1}) {
    for (int64_t taps : {63, 255, 1023}) bench->Args({kind, taps});
  }
  bench->Args({2, 1023});
}

// Random taps up to the sizes where a form's cost must stay linear in the taps: 16-bit ones,
// and 12-bit ones at 262 144 taps, where 16-bit ones exceed the pattern budget.
void LargeFilterSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1, 1023})->Args({1, 16384})->Args({3, 262144});
}

// Filters whose estimates take large blocks (the 28-bit ones the most), and a small one.
void ThreadFilterSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({0, 63})->Args({1, 1023})->Args({2, 1023})->Args({1, 16384});
}

BENCHMARK(BM_Estimate)->Apply(FilterSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimateTransposed)->Apply(FilterSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Estimate)->Apply(LargeFilterSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateTransposed)->Apply(LargeFilterSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriticalPath)
    ->ArgsProduct({{static_cast<int64_t>(FilterForm::kDirect),
                    static_cast<int64_t>(FilterForm::kTransposed)},
                   {1},
                   {1023, 16384}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pipelined)
    ->ArgsProduct({{0, 1, 2}, {0}, {1023, 16384}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelinedToAClock)
    ->ArgsProduct({{0, 1, 2}, {0}, {1023}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interpolator)
    ->ArgsProduct({{0, 1, 2}, {0}, {1023, 16384}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrunedTransposed)->Args({0, 1023})->Args({0, 16384})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumerateOnly)->Apply(FilterSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountKeysOnly)->Args({1, 1023})->Args({2, 1023})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimateDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimateLiterature)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateOnNewThread)
    ->Apply(ThreadFilterSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EstimateOnWorker)
    ->Apply(ThreadFilterSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
