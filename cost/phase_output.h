#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cost/input_word.h"
#include "cost/output_cut.h"
#include "model/adder_graph.h"

namespace ventaric {

/// The input word of one phase of an interpolator, `phase` its taps out of all `taps`: every
/// output gets the same additive term and DC term, but the input base only through the phase's
/// own taps.
InputWord PhaseWord(const InputWord& word, std::span<const int64_t> taps,
                    std::span<const int64_t> phase);

/// The input word of the output node `node` of a graph: the graph's own, or its phase's.
InputWord OutputWordOf(const AdderGraph& graph, const GraphNode& node, const InputWord& word);

/// The values the full-precision outputs of every phase take, interpolating by `interp` (1: the
/// filter's own), phase q's down to `slack[q]` further below (pruned partial sums; none where
/// not given). Nullopt when a bound leaves 64 bits.
std::optional<OutputRange> PhasesOutputRange(std::span<const int64_t> taps, const InputWord& word,
                                             int64_t interp, std::span<const uint64_t> slack = {});

/// The values an interpolator's output commutator holds: every phase's output as the output cut
/// keeps it (rounded, one more at the top where the largest output rounds up past it), phase
/// q's down to `slack[q]` below the filter's (pruned partial sums). Nullopt when a bound leaves
/// 64 bits.
std::optional<OutputRange> CommutatorRange(const AdderGraph& graph, const InputWord& word,
                                           std::span<const uint64_t> slack);

/// The bits of every word of the commutator: those of the port, the narrowest word that holds
/// CommutatorRange (64 less the bits dropped when a bound leaves 64 bits).
uint8_t CommutatorWidth(const AdderGraph& graph, const InputWord& word,
                        std::span<const uint64_t> slack);

}  // namespace ventaric
