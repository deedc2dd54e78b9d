#include "estimate/choose_block.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "block/adders_block.h"
#include "block/block_values.h"
#include "block/depth_block.h"
#include "block/exact_block.h"
#include "estimate/cse_block.h"
#include "model/coef_magnitude.h"

namespace ventaric {

namespace {

constexpr uint64_t kLargestOptimisedTarget = uint64_t{1} << 60;

// The heuristics' block of fewer adders within the depth bound: the upper bound of an exact
// search, which therefore never gives more adders than either.
MultiplierBlock HeuristicBound(std::span<const uint64_t> targets, std::optional<int> max_depth) {
  MultiplierBlock depth = DepthBlock(targets);
  MultiplierBlock adders = AddersBlock(targets, max_depth);
  return adders.adders.size() < depth.adders.size() ? adders : depth;
}

}  // namespace

bool Optimisable(const AdderPlan& plan) {
  return std::all_of(plan.taps.begin(), plan.taps.end(), [](const PlanTap& tap) {
    return OddPart(tap.coef) < kLargestOptimisedTarget;
  });
}

ChosenBlock ChooseBlock(const AdderPlan& plan, const BlockChoice& choice) {
  ChosenBlock chosen;
  chosen.method = choice.method;
  const std::vector<int64_t> coefs = plan.Coefs();
  const std::vector<uint64_t> targets = BlockTargets(coefs);
  if (choice.method == BlockMethod::kGraph) {
    assert(choice.graph && VerifyBlock(*choice.graph, targets).empty());
    chosen.layout = LayOutBlock(*choice.graph, coefs);
    return chosen;
  }
  switch (Optimisable(plan) ? choice.method : BlockMethod::kCse) {
    case BlockMethod::kDepth:
      chosen.layout = LayOutBlock(DepthBlock(targets), coefs);
      return chosen;
    case BlockMethod::kAdders:
      chosen.layout = LayOutBlock(AddersBlock(targets, choice.max_depth), coefs);
      return chosen;
    case BlockMethod::kExact: {
      ExactBlock exact = ExactMinimumBlock(targets, HeuristicBound(targets, choice.max_depth),
                                           choice.time_limit, choice.max_depth);
      chosen.layout = LayOutBlock(exact.block, coefs);
      chosen.proof = BlockProof{exact.proven, exact.lower_bound};
      return chosen;
    }
    default:
      chosen.method = BlockMethod::kCse;
      chosen.layout = CseBlock(plan);
      return chosen;
  }
}

}  // namespace ventaric
