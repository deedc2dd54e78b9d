// Prints the nonzero signed digits of every literature filter read as reals (the integers over
// their largest magnitude) at its own word length: at full scale, and at the scale within 5%
// below it with fewest digits whose response is no worse in any band of the full-scale filter's
// own response (stopbands below -20 dB, passbands above -1 dB under its peak).
#include "study/scale_savings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Filter {
  std::string name;
  int bits = 0;
  std::vector<double> taps;
};

/// The filters of the file: name, word length and comma-separated integers, tab-separated.
std::vector<Filter> ReadFilters(const char* path) {
  std::ifstream file(path);
  std::vector<Filter> filters;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Filter& filter = filters.emplace_back();
    std::string bits;
    std::string list;
    std::getline(fields, filter.name, '\t');
    std::getline(fields, bits, '\t');
    std::getline(fields, list, '\t');
    filter.bits = std::stoi(bits);
    std::istringstream items(list);
    double largest = 0.0;
    for (std::string item; std::getline(items, item, ',');) {
      filter.taps.push_back(static_cast<double>(std::stoll(item)));
      largest = std::max(largest, std::fabs(filter.taps.back()));
    }
    for (double& t : filter.taps) t /= largest;
  }
  return filters;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : VENTARIC_LITERATURE_FILTERS;
  const std::vector<Filter> filters = ReadFilters(path);
  if (filters.empty()) {
    std::fprintf(stderr, "scale-savings: no filter in %s\n", path);
    return 2;
  }
  std::printf("%-14s %4s %5s %5s %6s %6s %7s\n", "filter", "bits", "stop", "pass", "full", "best",
              "scale");
  int64_t full = 0;
  int64_t best = 0;
  int saved = 0;
  for (const Filter& f : filters) {
    const ventaric::ScaleSaving s = ventaric::SavingOf(f.taps, f.bits, {});
    std::printf("%-14s %4d %5zu %5zu %6lld %6lld %7.4f\n", f.name.c_str(), f.bits, s.stopbands,
                s.passbands, static_cast<long long>(s.full_scale_digits),
                static_cast<long long>(s.best_digits), s.best_scale_ratio);
    full += s.full_scale_digits;
    best += s.best_digits;
    if (s.best_digits < s.full_scale_digits) ++saved;
  }
  std::printf(
      "total: %zu filters, %lld nonzero digits at full scale, %lld at the best scale "
      "(%.1f%% fewer); %d filters save digits\n",
      filters.size(), static_cast<long long>(full), static_cast<long long>(best),
      100.0 * static_cast<double>(full - best) / static_cast<double>(full), saved);
  return 0;
}
