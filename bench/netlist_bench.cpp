// Netlist speed: building the circuit of an estimated filter and writing its Verilog text.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/bench_filters.h"
#include "estimate/estimate_trace.h"
#include "netlist/build_netlist.h"
#include "netlist/verilog_writer.h"
#include "programs/heap_reuse.h"

namespace ventaric {
namespace {

// From an estimate already made (the third argument 1 for the transposed form): build the
// netlist and write its text.
void BM_BuildAndWriteVerilog(benchmark::State& state) {
  const FilterForm form = state.range(2) == 1 ? FilterForm::kTransposed : FilterForm::kDirect;
  const EstimateTrace trace = TraceEstimate(BenchFilter(state.range(0), state.range(1)), form);
  size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream text;
    WriteVerilogFile(BuildNetlist(trace), trace, {}, text);
    bytes = text.view().size();
    benchmark::DoNotOptimize(text.view().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// What --verilog does: the estimate, then the netlist and its text.
void BM_EstimateAndWriteVerilog(benchmark::State& state) {
  const FilterParams params = BenchFilter(state.range(0), state.range(1));
  for (auto _ : state) {
    std::ostringstream text;
    const EstimateTrace trace = TraceEstimate(params);
    WriteVerilogFile(BuildNetlist(trace), trace, {}, text);
    benchmark::DoNotOptimize(text.view().data());
  }
}

void FilterSizes(benchmark::internal::Benchmark* bench) {
  for (int64_t kind : {0, 1}) {
    for (int64_t taps : {63, 1023}) bench->Args({kind, taps});
  }
}

void FilterSizesAndForms(benchmark::internal::Benchmark* bench) {
  for (int64_t form : {0, 1}) {
    for (int64_t kind : {0, 1}) {
      for (int64_t taps : {63, 1023}) bench->Args({kind, taps, form});
    }
  }
}

BENCHMARK(BM_BuildAndWriteVerilog)->Apply(FilterSizesAndForms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateAndWriteVerilog)->Apply(FilterSizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventaric

int main(int argc, char** argv) {
  ventaric::KeepFreedMemoryForNextEstimate();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
