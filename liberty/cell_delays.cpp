#include "liberty/cell_delays.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ventaric {
namespace {

constexpr std::string_view kLoad = "total_output_net_capacitance";
constexpr std::string_view kClockSlew = "related_pin_transition";
// The pins over which an output's delay per farad is taken as a secant when all the adders'
// pins weigh the same.
constexpr double kSecantPins = 4.0;
// Rounds of output slew fed back as input slew: the transition tables barely depend on the
// input slew, so the chain's slew settles after a few.
constexpr int kSlewRounds = 4;

/// Where a delay is read: the output's load and the input's slew.
struct Operating {
  double load_f = 0.0;
  double slew_s = 0.0;
};

/// The timing groups of pin `to` of the cell from pin `from` whose type is `type` ("" also
/// takes "combinational").
std::vector<const PinTiming*> ArcGroups(const LibertyCell& cell, const std::string& to,
                                        const std::string& from, std::string_view type) {
  std::vector<const PinTiming*> groups;
  const LibertyPin* pin = FindPin(cell, to);
  if (pin == nullptr) return groups;
  for (const PinTiming& timing : pin->arcs->timings) {
    const bool typed = timing.type == type || (type.empty() && timing.type == "combinational");
    if (typed && RelatesTo(timing.related_pins, from)) groups.push_back(&timing);
  }
  return groups;
}

/// The later of rise and fall of a group where `variable` is `x` and the other variable `y`: a
/// path may take either edge. Without whole tables, the mean of the typical entries.
std::optional<double> GroupDelay(const PinTiming& timing, std::string_view variable, double x,
                                 double y) {
  if (timing.rise_table && timing.fall_table) {
    const std::string name(variable);
    return std::max(timing.rise_table->At(name, x, y), timing.fall_table->At(name, x, y));
  }
  if (!timing.rise_s || !timing.fall_s) return std::nullopt;
  return (*timing.rise_s + *timing.fall_s) / 2.0;
}

/// The largest delay over the groups of one arc where `variable` is `x` and the other `y`;
/// empty when there is none.
std::optional<double> ArcDelay(const std::vector<const PinTiming*>& groups,
                               std::string_view variable, double x, double y) {
  std::optional<double> delay;
  for (const PinTiming* timing : groups) {
    if (const std::optional<double> d = GroupDelay(*timing, variable, x, y)) {
      delay = std::max(delay.value_or(*d), *d);
    }
  }
  return delay;
}

/// The largest delay over the groups of one arc at `at`.
std::optional<double> ArcDelay(const std::vector<const PinTiming*>& groups, Operating at) {
  return ArcDelay(groups, kLoad, at.load_f, at.slew_s);
}

/// The largest output transition over the groups at `at` (the input slew when they have none).
double ArcSlew(const std::vector<const PinTiming*>& groups, Operating at) {
  double slew = at.slew_s;
  for (const PinTiming* timing : groups) {
    for (const auto* table : {&timing->rise_transition, &timing->fall_transition}) {
      if (*table) slew = std::max(slew, (*table)->At(std::string(kLoad), at.load_f, at.slew_s));
    }
  }
  return slew;
}

/// The loads between which an output's delay per farad is taken as a secant: the lightest and
/// the heaviest input pin of an adder.
struct LoadSpan {
  double from_f = 0.0;
  double to_f = 0.0;
};

/// An arc's delay per farad of load at the input slew `slew_s`: the secant over `span`.
double DrivePerFarad(const std::vector<const PinTiming*>& groups, LoadSpan span, double slew_s) {
  if (span.to_f <= span.from_f) return 0.0;
  const double light = ArcDelay(groups, {span.from_f, slew_s}).value_or(0.0);
  const double heavy = ArcDelay(groups, {span.to_f, slew_s}).value_or(0.0);
  return std::max(0.0, (heavy - light) / (span.to_f - span.from_f));
}

/// An arc's output slew per farad of load at the input slew `slew_s`: the secant over `span`.
double SlewPerFarad(const std::vector<const PinTiming*>& groups, LoadSpan span, double slew_s) {
  if (span.to_f <= span.from_f) return 0.0;
  const double light = ArcSlew(groups, {span.from_f, slew_s});
  const double heavy = ArcSlew(groups, {span.to_f, slew_s});
  return std::max(0.0, (heavy - light) / (span.to_f - span.from_f));
}

/// The input capacitance of a cell's input `pin`, 0 when the library gives none.
double PinLoad(const ChosenCell& c, size_t pin) {
  const LibertyPin* found = FindPin(*c.cell, c.ports.inputs[pin]);
  return found == nullptr ? 0.0 : found->capacitance_f.value_or(0.0);
}

/// The arcs of the inverter, the half and the full adder by kind, input and output.
using Arcs = std::array<std::array<std::array<std::vector<const PinTiming*>, 2>, 3>, 3>;

Arcs CombinationalArcs(const std::array<ChosenCell, 4>& chosen) {
  Arcs arcs;
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const auto k = static_cast<size_t>(kind);
    const ChosenCell& c = chosen[k];
    for (size_t in = 0; in < c.ports.inputs.size(); ++in) {
      for (size_t out = 0; out < c.ports.outputs.size(); ++out) {
        arcs[k][in][out] = ArcGroups(*c.cell, c.ports.outputs[out], c.ports.inputs[in], "");
      }
    }
  }
  return arcs;
}

/// Every input pin's load; the delays' base load, the lightest input of an adder; and the span
/// of the adders' pins (when all weigh the same, over kSecantPins of the heaviest pin).
LoadSpan FillLoads(const std::array<ChosenCell, 4>& chosen, CellTiming& timing) {
  LoadSpan span{std::numeric_limits<double>::max(), 0.0};
  double heaviest_f = 0.0;
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const auto k = static_cast<size_t>(kind);
    const ChosenCell& c = chosen[k];
    for (size_t pin = 0; pin < c.ports.inputs.size(); ++pin) {
      const double load_f = PinLoad(c, pin);
      timing.pin_load_f[k][pin] = load_f;
      heaviest_f = std::max(heaviest_f, load_f);
      if (kind == kInv) continue;
      span.from_f = std::min(span.from_f, load_f);
      span.to_f = std::max(span.to_f, load_f);
    }
  }
  if (span.to_f <= span.from_f) span.to_f = span.from_f + kSecantPins * heaviest_f;
  timing.base_load_f = span.from_f;
  return span;
}

/// By kind, the slew of a chain of its cells: each input's slew is the output slew of the cell
/// before, the slowest arc's at the load of the kind's own last pin (where a reduction hands the
/// latest bit on), fed back from an ideal 0 until it settles. An inverter's output is taken to
/// drive the heaviest last pin of an adder.
std::array<double, 3> ChainSlews(const Arcs& arcs, const std::array<ChosenCell, 4>& chosen) {
  std::array<double, 3> load_f{};
  for (const CellKind kind : {kHa, kFa}) {
    const ChosenCell& c = chosen[static_cast<size_t>(kind)];
    load_f[kind] = PinLoad(c, c.ports.inputs.size() - 1);
  }
  load_f[kInv] = std::max(load_f[kHa], load_f[kFa]);
  std::array<double, 3> slews{};
  for (size_t k = 0; k < slews.size(); ++k) {
    for (int round = 0; round < kSlewRounds; ++round) {
      double next = 0.0;
      for (const auto& by_output : arcs[k]) {
        for (const auto& groups : by_output) {
          next = std::max(next, ArcSlew(groups, {load_f[k], slews[k]}));
        }
      }
      slews[k] = next;
    }
  }
  return slews;
}

/// How much later a cell is per second of input slew beyond its chain's own (an input that a
/// heavy load makes slow): the steepest secant over the arcs, from each kind's chain slew to
/// the slew of an output that drives kSecantPins of the heaviest pins.
double SlewSensitivity(const Arcs& arcs, const std::array<double, 3>& slews, LoadSpan span) {
  const double heavy_f = kSecantPins * span.to_f;
  double heavy_slew_s = 0.0;
  for (size_t k = 0; k < arcs.size(); ++k) {
    for (const auto& by_output : arcs[k]) {
      for (const auto& groups : by_output) {
        heavy_slew_s = std::max(heavy_slew_s, ArcSlew(groups, {heavy_f, slews[k]}));
      }
    }
  }
  double steepest = 0.0;
  for (size_t k = 0; k < arcs.size(); ++k) {
    if (heavy_slew_s <= slews[k]) continue;
    for (const auto& by_output : arcs[k]) {
      for (const auto& groups : by_output) {
        const double base = ArcDelay(groups, {span.from_f, slews[k]}).value_or(0.0);
        const double slow = ArcDelay(groups, {span.from_f, heavy_slew_s}).value_or(0.0);
        steepest = std::max(steepest, (slow - base) / (heavy_slew_s - slews[k]));
      }
    }
  }
  return steepest;
}

/// The delays of an adder or inverter from every input to its sum (or output) and carry at
/// the base load and the slew of a chain of its kind, and each output's steepest growth with the
/// load: its own and that of its readers, slower by `slew_delay` per second of its slower
/// transition.
bool FillCombinational(const Arcs& arcs, const std::array<ChosenCell, 4>& chosen, LoadSpan span,
                       const std::array<double, 3>& slews, double slew_delay, CellTiming& timing) {
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const auto k = static_cast<size_t>(kind);
    const ChosenCell& c = chosen[k];
    const double slew_s = slews[k];
    for (size_t in = 0; in < c.ports.inputs.size(); ++in) {
      for (size_t out = 0; out < c.ports.outputs.size(); ++out) {
        const std::optional<double> delay = ArcDelay(arcs[k][in][out], {span.from_f, slew_s});
        if (!delay) return false;
        timing.delay_s[k][in][out] = *delay;
        const double drive = DrivePerFarad(arcs[k][in][out], span, slew_s) +
                             slew_delay * SlewPerFarad(arcs[k][in][out], span, slew_s);
        timing.drive_s_per_f[k][out] = std::max(timing.drive_s_per_f[k][out], drive);
      }
    }
  }
  return true;
}

}  // namespace

std::optional<CellTiming> CellTimingOf(const std::array<ChosenCell, 4>& chosen) {
  CellTiming timing;
  const LoadSpan span = FillLoads(chosen, timing);
  const Arcs arcs = CombinationalArcs(chosen);
  const std::array<double, 3> slews = ChainSlews(arcs, chosen);
  const double slew_delay = SlewSensitivity(arcs, slews, span);
  if (!FillCombinational(arcs, chosen, span, slews, slew_delay, timing)) return std::nullopt;
  // The clock is ideal (slew 0); the setup is read at the slowest chain's data slew.
  const double slew_s = *std::max_element(slews.begin(), slews.end());
  const ChosenCell& ff = chosen[kFf];
  const std::string& clock = ff.ports.inputs.front();
  const auto to_q = ArcGroups(*ff.cell, ff.ports.outputs.front(), clock, "rising_edge");
  const std::optional<double> clock_to_q = ArcDelay(to_q, {span.from_f, 0.0});
  const auto setup_groups = ArcGroups(*ff.cell, ff.ports.inputs[1], clock, "setup_rising");
  const std::optional<double> setup = ArcDelay(setup_groups, kClockSlew, 0.0, slew_s);
  if (!clock_to_q || !setup) return std::nullopt;
  timing.clock_to_q_s = *clock_to_q;
  timing.setup_s = *setup;
  timing.ff_drive_s_per_f =
      DrivePerFarad(to_q, span, 0.0) + slew_delay * SlewPerFarad(to_q, span, 0.0);
  timing.ff_load_f = PinLoad(ff, 1);
  return timing;
}

}  // namespace ventaric
