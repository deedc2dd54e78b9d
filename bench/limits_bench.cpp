// What the limits cost: refusing a filter of too many taps, and reading long coefficient lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/pattern_budget.h"
#include "estimate/calculate.h"
#include "model/estimate_error.h"
#include "syntax/parse_coefs.h"

namespace ventaric {
namespace {

// One tap more than the budget allows, each of a single digit: refused before any is recoded.
void BM_RefuseTooManyTaps(benchmark::State& state) {
  FilterParams params;
  params.coefs.assign(kEstimateMaskBudget + 1, 1);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(Calculate(params));
    } catch (const FilterTooLarge& error) {
      benchmark::DoNotOptimize(error.what());
    }
  }
}
BENCHMARK(BM_RefuseTooManyTaps)->Unit(benchmark::kMillisecond);

// "1,-1,1,-1,…" with range(0) items.
void BM_ParseLongList(benchmark::State& state) {
  std::string text = "1";
  for (int64_t i = 1; i < state.range(0); ++i) text += i % 2 == 0 ? ",1" : ",-1";
  for (auto _ : state) benchmark::DoNotOptimize(ParseCoefs(text, {}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLongList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventaric
