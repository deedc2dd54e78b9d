/*
 * Runs one whole estimate on a temporary Estimator and returns its tallies.
 */
#include "engine/calculate.h"

#include "engine/estimator.h"

namespace ventaric {

Tallies Calculate(const FilterParams& params) { return Estimator(params).Run(); }

}  // namespace ventaric
