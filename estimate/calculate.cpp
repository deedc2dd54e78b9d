#include "estimate/calculate.h"

#include "estimate/estimate_trace.h"

namespace ventaric {

Tallies Calculate(const FilterParams& params) { return TraceEstimate(params).counts.tallies; }

}  // namespace ventaric
