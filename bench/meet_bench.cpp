#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "study/estimate_texts.h"
#include "study/meet_search.h"
#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

/// The taps of a SciPy lowpass fixture, passband 0 to 0.1 fs.
std::vector<double> Fixture(const char* path) {
  std::ifstream file(path);
  std::vector<double> taps;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') taps.push_back(std::stod(line));
  }
  return taps;
}

/// 60 dB from `stop` (fraction of fs) up, 0.1 dB ripple to 0.1 fs, at 10 MHz.
MeetRequest Request(const char* path, double stop, double attenuation_db) {
  MeetRequest request;
  request.taps = Fixture(path);
  request.values = ReadValues(DefaultTexts(), {1}).value();
  request.goals.fs_mhz = 10;
  request.goals.stopbands = {{{stop * 10, 5, {stop, 0.5}}, attenuation_db}};
  request.goals.passbands = {{{0, 1, {0, 0.1}}, 0.1}};
  return request;
}

void BM_Meet63(benchmark::State& state) {
  const MeetRequest request = Request(VENTARIC_LOWPASS63, 0.15, 50);
  for (auto _ : state) benchmark::DoNotOptimize(Meet(request));
}
BENCHMARK(BM_Meet63)->Unit(benchmark::kMillisecond);

void BM_Meet255(benchmark::State& state) {
  const MeetRequest request = Request(VENTARIC_LOWPASS255, 0.12, 60);
  for (auto _ : state) benchmark::DoNotOptimize(Meet(request));
}
BENCHMARK(BM_Meet255)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventaric

BENCHMARK_MAIN();
