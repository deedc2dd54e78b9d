#include "liberty/cell_delays.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ventaric {
namespace {

/// The larger of rise and fall over the timing groups of pin `to` from pin `from` whose type is
/// `type` ("" also takes "combinational"); empty when there is none.
std::optional<double> ArcDelay(const LibertyCell& cell, const std::string& to,
                               const std::string& from, std::string_view type) {
  const LibertyPin* pin = FindPin(cell, to);
  if (pin == nullptr) return std::nullopt;
  std::optional<double> delay;
  for (const PinTiming& timing : pin->arcs->timings) {
    const bool typed = timing.type == type || (type.empty() && timing.type == "combinational");
    if (!typed || !RelatesTo(timing.related_pins, from)) continue;
    if (!timing.rise_s || !timing.fall_s) continue;
    const double mean = (*timing.rise_s + *timing.fall_s) / 2.0;
    delay = std::max(delay.value_or(mean), mean);
  }
  return delay;
}

/// The delays of an adder or inverter from every input to its sum (or output) and carry.
bool FillCombinational(const ChosenCell& c, CellKind kind, CellTiming& timing) {
  const auto k = static_cast<size_t>(kind);
  for (size_t in = 0; in < c.ports.inputs.size(); ++in) {
    for (size_t out = 0; out < c.ports.outputs.size(); ++out) {
      const std::optional<double> delay =
          ArcDelay(*c.cell, c.ports.outputs[out], c.ports.inputs[in], "");
      if (!delay) return false;
      timing.delay_s[k][in][out] = *delay;
    }
  }
  return true;
}

}  // namespace

std::optional<CellTiming> CellTimingOf(const std::array<ChosenCell, 4>& chosen) {
  CellTiming timing;
  for (const CellKind kind : {kInv, kHa, kFa}) {
    if (!FillCombinational(chosen[static_cast<size_t>(kind)], kind, timing)) return std::nullopt;
  }
  const ChosenCell& ff = chosen[kFf];
  const std::string& clock = ff.ports.inputs.front();
  const std::optional<double> clock_to_q =
      ArcDelay(*ff.cell, ff.ports.outputs.front(), clock, "rising_edge");
  const std::optional<double> setup = ArcDelay(*ff.cell, ff.ports.inputs[1], clock, "setup_rising");
  if (!clock_to_q || !setup) return std::nullopt;
  timing.clock_to_q_s = *clock_to_q;
  timing.setup_s = *setup;
  return timing;
}

}  // namespace ventaric
