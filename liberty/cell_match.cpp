#include "liberty/cell_match.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ventaric {
namespace {

/// Why a cell does not do the work of a kind; MatchCell places it at the cell.
Error Reason(std::string text) { return {"", std::nullopt, std::move(text)}; }

/// The cell's input and output pins; a reason for any other kind of pin.
struct PinSplit {
  std::vector<const LibertyPin*> inputs;
  std::vector<const LibertyPin*> outputs;
};

Expected<PinSplit> SplitPins(const LibertyCell& cell) {
  if (cell.other_storage) return Reason("it holds a latch, bus or other storage");
  if (cell.variables.size() > kMaxTruthVariables) return Reason("it has too many inputs");
  PinSplit split;
  for (const LibertyPin& pin : cell.pins) {
    if (pin.direction == "input") {
      split.inputs.push_back(&pin);
    } else if (pin.direction == "output" && !pin.three_state && pin.function) {
      split.outputs.push_back(&pin);
    } else {
      return Reason("pin " + pin.name + " is no input and no two-state output with a function");
    }
  }
  return split;
}

std::string Count(size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

std::optional<Error> CheckShape(const PinSplit& split, size_t inputs, size_t outputs) {
  if (split.inputs.size() == inputs && split.outputs.size() == outputs) return std::nullopt;
  return Reason("it has " + Count(split.inputs.size(), "input") + " and " +
                Count(split.outputs.size(), "output") + ", not " + std::to_string(inputs) +
                " and " + std::to_string(outputs));
}

/// The outputs in the order of `wanted`, each output used once; empty when they differ.
std::optional<std::vector<std::string>> OutputsAs(const PinSplit& split,
                                                  const std::vector<TruthTable>& wanted) {
  std::vector<std::string> names;
  std::vector<bool> used(split.outputs.size(), false);
  for (const TruthTable& table : wanted) {
    bool found = false;
    for (size_t i = 0; i < split.outputs.size() && !found; ++i) {
      if (!used[i] && *split.outputs[i]->function == table) {
        used[i] = true;
        found = true;
        names.push_back(split.outputs[i]->name);
      }
    }
    if (!found) return std::nullopt;
  }
  return names;
}

std::vector<std::string> InputNames(const PinSplit& split) {
  std::vector<std::string> names;
  for (const LibertyPin* pin : split.inputs) names.push_back(pin->name);
  return names;
}

Expected<CellPorts> MatchLogic(const LibertyCell& cell, CellKind kind) {
  if (cell.ff) return Reason("it is sequential");
  const Expected<PinSplit> pins = SplitPins(cell);
  if (!pins) return pins.error();
  const PinSplit& split = *pins;
  const size_t n = kind == kInv ? 1 : kind == kHa ? 2 : 3;
  const size_t outputs = kind == kInv ? 1 : 2;
  if (std::optional<Error> reason = CheckShape(split, n, outputs)) return *reason;
  const TruthTable a = VariableTable(0, n);
  std::vector<TruthTable> wanted;
  if (kind == kInv) {
    wanted = {Complement(a)};
  } else if (kind == kHa) {
    const TruthTable b = VariableTable(1, n);
    wanted = {{a.bits ^ b.bits, n}, {a.bits & b.bits, n}};
  } else {
    const uint64_t b = VariableTable(1, n).bits;
    const uint64_t c = VariableTable(2, n).bits;
    wanted = {{a.bits ^ b ^ c, n}, {(a.bits & b) | (b & c) | (c & a.bits), n}};
  }
  std::optional<std::vector<std::string>> names = OutputsAs(split, wanted);
  if (!names) return Reason("its output functions differ");
  return CellPorts{InputNames(split), std::move(*names), {}};
}

/// The input whose table `table` is, not inverted; empty when none.
std::optional<size_t> InputOf(const TruthTable& table, size_t inputs) {
  for (size_t i = 0; i < inputs; ++i) {
    if (table == VariableTable(i, table.variables)) return i;
  }
  return std::nullopt;
}

/// Levels of the inputs other than clock and data that keep clear and preset false in every
/// row; empty when no such levels exist.
std::optional<uint64_t> InactiveLevels(const FlipFlopGroup& ff, uint64_t others) {
  const size_t rows = size_t{1} << ff.clocked_on.variables;
  for (uint64_t levels = 0; levels <= others; ++levels) {
    if ((levels & ~others) != 0) continue;
    bool inactive = true;
    for (size_t m = 0; m < rows && inactive; ++m) {
      if ((m & others) != levels) continue;
      const bool clear = ff.clear && ((ff.clear->bits >> m) & 1);
      const bool preset = ff.preset && ((ff.preset->bits >> m) & 1);
      inactive = !clear && !preset;
    }
    if (inactive) return levels;
  }
  return std::nullopt;
}

Expected<CellPorts> MatchFlipFlop(const LibertyCell& cell) {
  if (!cell.ff) return Reason("it has no ff group");
  const Expected<PinSplit> pins = SplitPins(cell);
  if (!pins) return pins.error();
  const PinSplit& split = *pins;
  const FlipFlopGroup& ff = *cell.ff;
  const size_t n = split.inputs.size();
  const std::optional<size_t> clock = InputOf(ff.clocked_on, n);
  if (!clock) return Reason("it is not clocked on the rising edge of one pin");
  const std::optional<size_t> data = InputOf(ff.next_state, n);
  if (!data || *data == *clock) return Reason("its next state is not one data pin");
  const TruthTable state = VariableTable(n, n + 2);
  std::optional<std::vector<std::string>> q = OutputsAs(split, {state});
  if (!q) return Reason("no output is the stored state");
  for (const LibertyPin* pin : split.outputs) {
    const bool inverted =
        *pin->function == Complement(state) || *pin->function == VariableTable(n + 1, n + 2);
    if (!(*pin->function == state) && !inverted)
      return Reason("output " + pin->name + " is no state");
  }
  uint64_t others = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i != *clock && i != *data) others |= uint64_t{1} << i;
  }
  if (others != 0 && !ff.clear && !ff.preset) return Reason("it has inputs besides clock and data");
  const std::optional<uint64_t> levels = InactiveLevels(ff, others);
  if (!levels) return Reason("no level of its inputs holds clear and preset inactive");
  CellPorts ports{{split.inputs[*clock]->name, split.inputs[*data]->name}, std::move(*q), {}};
  for (size_t i = 0; i < n; ++i) {
    if ((others >> i) & 1) ports.ties.emplace_back(split.inputs[i]->name, (*levels >> i) & 1);
  }
  return ports;
}

/// The table of s ? b : a over three variables.
TruthTable MuxTable(size_t a, size_t b, size_t s) {
  const uint64_t sel = VariableTable(s, 3).bits;
  return {(sel & VariableTable(b, 3).bits) | (~sel & VariableTable(a, 3).bits & 0xff), 3};
}

}  // namespace

Expected<MuxCell> MatchMux(const LibertyCell& cell) {
  Expected<MuxCell> mux = [&cell]() -> Expected<MuxCell> {
    if (cell.ff) return Reason("it is sequential");
    const Expected<PinSplit> pins = SplitPins(cell);
    if (!pins) return pins.error();
    if (std::optional<Error> reason = CheckShape(*pins, 3, 1)) return *reason;
    const TruthTable& y = *pins->outputs.front()->function;
    const std::vector<std::string> names = InputNames(*pins);
    for (size_t s = 0; s < 3; ++s) {
      const size_t a = (s + 1) % 3;
      const size_t b = (s + 2) % 3;
      for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        const TruthTable table = MuxTable(first, second, s);
        if (y != table && y != Complement(table)) continue;
        CellPorts ports{{names[first], names[second], names[s]}, {pins->outputs.front()->name}, {}};
        return MuxCell{{cell.name, std::move(ports)}, y != table};
      }
    }
    return Reason("its output is no multiplexer of its inputs");
  }();
  if (!mux) mux.error().place = cell.name;
  return mux;
}

std::string_view KindName(CellKind kind) {
  static constexpr std::array<std::string_view, 4> kNames{"INV", "HA", "FA", "FF"};
  return kNames[static_cast<size_t>(kind)];
}

std::string_view KindDescription(CellKind kind) {
  static constexpr std::array<std::string_view, 4> kDescriptions{
      "an inverter", "a half adder", "a full adder", "a D flip-flop on the rising edge"};
  return kDescriptions[static_cast<size_t>(kind)];
}

Expected<CellPorts> MatchCell(const LibertyCell& cell, CellKind kind) {
  Expected<CellPorts> ports = kind == kFf ? MatchFlipFlop(cell) : MatchLogic(cell, kind);
  if (!ports) ports.error().place = cell.name;
  return ports;
}

}  // namespace ventaric
