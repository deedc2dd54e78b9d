#pragma once

#include <cstdint>
#include <vector>

#include "cost/adder_counting.h"
#include "model/adder_graph.h"
#include "model/output_rounding.h"

namespace ventaric {

/// The partial-sum registers that may drop low bits, by node, in node order: those that hold the
/// sum of a chain adder, which the next adder reads unshifted and added.
std::vector<size_t> PrunableRegisters(const AdderGraph& graph);

/// The prunable registers grouped by the output their errors reach: one group, or one per phase
/// of an interpolator (its chains' taps q, q + L ... end in phase q's output alone).
std::vector<std::vector<size_t>> PruneGroups(const AdderGraph& graph);

/// Whether the graph has partial-sum registers, which --prune acts on.
bool HasPartialSums(const AdderGraph& graph);

/// Throws PruneOutOfReach when the output cut alone errs by more than `limit_lsb` output LSBs.
void CheckPruneReach(const OutputCut& cut, double limit_lsb);

/// Makes the prunable registers drop low bits (ChooseDrops within `limit_lsb` of total error for
/// each group of PruneGroups, each at most its word's bits but one, from `counts` of the graph
/// as it is). Gives whether a register drops any.
bool PruneRegisters(AdderGraph& graph, const AdderCounts& counts, const OutputCut& cut,
                    double limit_lsb);

}  // namespace ventaric
