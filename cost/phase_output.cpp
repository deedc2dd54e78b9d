#include "cost/phase_output.h"

#include <algorithm>
#include <vector>

#include "model/phase_coefs.h"

namespace ventaric {

namespace {

uint64_t Sum(std::span<const int64_t> taps) {
  uint64_t sum = 0;
  for (const int64_t c : taps) sum += static_cast<uint64_t>(c);
  return sum;
}

}  // namespace

InputWord PhaseWord(const InputWord& word, std::span<const int64_t> taps,
                    std::span<const int64_t> phase) {
  InputWord phase_word = word;
  const auto base = static_cast<uint64_t>(word.in_base);
  phase_word.out_offset = word.out_offset - Sum(taps) * base + Sum(phase) * base;
  return phase_word;
}

InputWord OutputWordOf(const AdderGraph& graph, const GraphNode& node, const InputWord& word) {
  if (graph.interp == 1) return word;
  return PhaseWord(word, graph.coefs, OutputCoefs(graph, node));
}

std::optional<OutputRange> PhasesOutputRange(std::span<const int64_t> taps, const InputWord& word,
                                             int64_t interp, std::span<const uint64_t> slack) {
  const std::vector<int64_t> all(taps.begin(), taps.end());
  const auto phases = static_cast<size_t>(interp);
  std::optional<OutputRange> range;
  for (size_t q = 0; q < phases; ++q) {
    const std::vector<int64_t> phase = interp == 1 ? all : PhaseCoefs(all, q, phases);
    std::optional<OutputRange> own = FullOutputRange(phase, PhaseWord(word, taps, phase));
    const auto below = static_cast<int64_t>(q < slack.size() ? slack[q] : 0);
    if (!own || below < 0 || __builtin_sub_overflow(own->min, below, &own->min)) {
      return std::nullopt;
    }
    if (!range) range = own;
    range->min = std::min(range->min, own->min);
    range->max = std::max(range->max, own->max);
  }
  return range;
}

std::optional<OutputRange> CommutatorRange(const AdderGraph& graph, const InputWord& word,
                                           std::span<const uint64_t> slack) {
  const OutputCut& cut = word.out_cut;
  const std::optional<OutputRange> range =
      PhasesOutputRange(graph.coefs, word, graph.interp, slack);
  if (!range) return std::nullopt;
  // Rounded, the largest output can pass the top of the kept bits by one.
  const auto kept = [&cut](int64_t value) {
    return static_cast<int64_t>(static_cast<uint64_t>(value) + cut.Constant()) >> cut.drop;
  };
  return OutputRange{kept(range->min), kept(range->max)};
}

uint8_t CommutatorWidth(const AdderGraph& graph, const InputWord& word,
                        std::span<const uint64_t> slack) {
  const std::optional<OutputRange> range = CommutatorRange(graph, word, slack);
  return range ? range->Bits() : static_cast<uint8_t>(64 - word.out_cut.drop);
}

}  // namespace ventaric
