#include "liberty/liberty_library.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "liberty/liberty_number.h"
#include "liberty/typical_entry.h"
#include "model/quoted_text.h"
#include "model/verilog_name.h"

namespace ventaric {
namespace {

/// What one cell is read with: the library's templates and units, and the count of the memory
/// the cells hold.
struct CellContext {
  const LibertyTemplates& templates;
  const LibertyUnits& units;
  LibertyMemory& memory;
};

/// The memory a pin group's figures hold, shared by its pins.
size_t ArcsBytes(const PinArcs& arcs) {
  constexpr size_t kSharedBlock = 2 * sizeof(long);  // the counts beside a shared value
  size_t bytes = sizeof(PinArcs) + kSharedBlock + 3 * kHeapBlockBytes +
                 arcs.energies.size() * sizeof(PinEnergy);
  for (const PinTiming& timing : arcs.timings) {
    bytes +=
        sizeof(PinTiming) + StringHeapBytes(timing.related_pins) + StringHeapBytes(timing.type);
  }
  return bytes;
}

/// The memory the pins of a group hold beyond their shared figures: each pin, its name again
/// among the cell's variables.
size_t PinsBytes(const LibertyGroup& group, const LibertyPin& pin) {
  size_t bytes = 0;
  for (const std::string& name : group.names) {
    bytes += sizeof(LibertyPin) + StringHeapBytes(name) + StringHeapBytes(pin.direction) +
             StringBytes(name);
  }
  return bytes;
}

/// The function text of a pin group and where its pins stand, kept until the cell's variables
/// are known; evaluated once for all of them.
struct PendingFunction {
  size_t first_pin;
  size_t pins;
  const LibertyAttribute* attribute;
};

std::string Where(const LibertyCell& cell) { return "cell " + cell.name; }

/// A fault for a figure below 0, which no cell can have; `what` names the attribute or table and
/// its owner.
std::optional<LibertyFault> NegativeFault(double value, const std::string& what, int line) {
  if (value >= 0.0) return std::nullopt;
  return LibertyFault{line, "expected " + what + " to be 0 or more, found " + FigureText(value)};
}

/// The number of a simple attribute, 0 or more; a fault names the attribute and its owner.
std::variant<std::optional<double>, LibertyFault> OptionalNumber(const LibertyGroup& group,
                                                                 std::string_view name,
                                                                 std::string_view owner) {
  const LibertyAttribute* attribute = group.Find(name);
  if (attribute == nullptr) return std::optional<double>();
  const std::string what = std::string(name) + " of " + std::string(owner);
  std::optional<double> value;
  if (!attribute->complex) value = LibertyNumber(attribute->values.front());
  if (!value) return LibertyFault{attribute->line, "expected " + what + " as a number"};
  if (auto fault = NegativeFault(*value, what, attribute->line)) return *fault;
  return value;
}

/// The typical entry of a table in SI units (`unit` per table unit). An energy or a delay is 0
/// or more; a constraint (setup, hold) may be negative: the data may change after the edge.
std::variant<double, LibertyFault> TableFigure(const LibertyGroup& table,
                                               const CellContext& context, double unit,
                                               const std::string& owner) {
  const std::variant<double, LibertyFault> entry = TypicalEntry(table, context.templates);
  if (const auto* fault = std::get_if<LibertyFault>(&entry)) return *fault;
  const double value = std::get<double>(entry);
  if (table.type.ends_with("_constraint")) return value * unit;
  if (auto fault = NegativeFault(value, table.type + " of " + owner, table.line)) return *fault;
  return value * unit;
}

std::variant<PinEnergy, LibertyFault> ReadEnergy(const LibertyGroup& group,
                                                 const CellContext& context,
                                                 const std::string& owner) {
  PinEnergy energy{std::nullopt, std::nullopt, group.line};
  for (const LibertyGroup& table : group.groups) {
    const bool rise = table.type == "rise_power" || table.type == "power";
    const bool fall = table.type == "fall_power" || table.type == "power";
    if (!rise && !fall) continue;
    const auto joules = TableFigure(table, context, context.units.EnergyJ(), owner);
    if (const auto* fault = std::get_if<LibertyFault>(&joules)) return *fault;
    if (rise) energy.rise_j = std::get<double>(joules);
    if (fall) energy.fall_j = std::get<double>(joules);
  }
  return energy;
}

std::variant<PinTiming, LibertyFault> ReadTiming(const LibertyGroup& group,
                                                 const CellContext& context,
                                                 const std::string& owner) {
  PinTiming timing;
  timing.line = group.line;
  if (const LibertyAttribute* related = group.Find("related_pin")) {
    timing.related_pins = related->values.front();
  }
  if (const LibertyAttribute* type = group.Find("timing_type")) {
    timing.type = type->values.front();
  }
  for (const LibertyGroup& table : group.groups) {
    const bool rise = table.type == "cell_rise" || table.type == "rise_constraint";
    const bool fall = table.type == "cell_fall" || table.type == "fall_constraint";
    if (!rise && !fall) continue;
    const auto seconds = TableFigure(table, context, *context.units.time_s, owner);
    if (const auto* fault = std::get_if<LibertyFault>(&seconds)) return *fault;
    (rise ? timing.rise_s : timing.fall_s) = std::get<double>(seconds);
  }
  return timing;
}

/// The internal_power and timing groups of a pin group.
std::variant<PinArcs, LibertyFault> ReadArcs(const LibertyGroup& group, const CellContext& context,
                                             const std::string& owner) {
  PinArcs arcs;
  for (const LibertyGroup& part : group.groups) {
    if (part.type == "internal_power") {
      std::variant<PinEnergy, LibertyFault> energy = ReadEnergy(part, context, owner);
      if (const auto* fault = std::get_if<LibertyFault>(&energy)) return *fault;
      arcs.energies.push_back(std::get<PinEnergy>(energy));
    } else if (part.type == "timing" && context.units.time_s) {
      std::variant<PinTiming, LibertyFault> timing = ReadTiming(part, context, owner);
      if (const auto* fault = std::get_if<LibertyFault>(&timing)) return *fault;
      arcs.timings.push_back(std::move(std::get<PinTiming>(timing)));
    }
  }
  return arcs;
}

/// The pins of one pin group (`pin (A)` or `pin (A, B)`), without their functions. The pins
/// share one reading of the group's figures, so that a group of many names costs one copy.
std::variant<std::vector<LibertyPin>, LibertyFault> ReadPins(const LibertyGroup& group,
                                                             const CellContext& context,
                                                             const std::string& owner) {
  if (group.names.empty()) return LibertyFault{group.line, "expected pin (name) in " + owner};
  for (const std::string& name : group.names) {
    if (std::optional<std::string> fault = VerilogNameFault(name)) {
      return LibertyFault{group.line, owner + ": pin " + Quote(name) + " " + *fault};
    }
  }
  const std::string pin_owner = owner + " pin " + group.Name();
  LibertyPin pin;
  pin.line = group.line;
  if (const LibertyAttribute* direction = group.Find("direction")) {
    pin.direction = direction->values.front();
  }
  pin.three_state = group.Find("three_state") != nullptr;
  const auto capacitance = OptionalNumber(group, "capacitance", pin_owner);
  if (const auto* fault = std::get_if<LibertyFault>(&capacitance)) return *fault;
  if (const auto& value = std::get<std::optional<double>>(capacitance)) {
    pin.capacitance_f = *value * context.units.capacitance_f;
  }
  std::variant<PinArcs, LibertyFault> arcs = ReadArcs(group, context, pin_owner);
  if (const auto* fault = std::get_if<LibertyFault>(&arcs)) return *fault;
  pin.arcs = std::make_shared<const PinArcs>(std::move(std::get<PinArcs>(arcs)));
  if (!context.memory.Hold(ArcsBytes(*pin.arcs) + PinsBytes(group, pin))) {
    return context.memory.Exceeded(group.line);
  }
  std::vector<LibertyPin> pins;
  pins.reserve(group.names.size());
  for (const std::string& name : group.names) {
    pins.push_back(pin);
    pins.back().name = name;
  }
  return pins;
}

std::variant<TruthTable, LibertyFault> Evaluate(const LibertyAttribute& attribute,
                                                const LibertyCell& cell) {
  if (attribute.complex) {
    return LibertyFault{attribute.line, "expected " + attribute.name + " : \"function\""};
  }
  std::variant<TruthTable, std::string> table =
      EvaluateFunction(attribute.values.front(), cell.variables);
  if (const auto* error = std::get_if<std::string>(&table)) {
    return LibertyFault{attribute.line, Where(cell) + ": " + *error};
  }
  return std::get<TruthTable>(table);
}

/// The table of an ff group's attribute `name`, empty when the group lacks it.
std::variant<std::optional<TruthTable>, LibertyFault> FlipFlopFunction(const LibertyGroup& group,
                                                                       const LibertyCell& cell,
                                                                       std::string_view name) {
  const LibertyAttribute* attribute = group.Find(name);
  if (attribute == nullptr) return std::optional<TruthTable>();
  std::variant<TruthTable, LibertyFault> table = Evaluate(*attribute, cell);
  if (const auto* fault = std::get_if<LibertyFault>(&table)) return *fault;
  return std::optional<TruthTable>(std::get<TruthTable>(table));
}

/// An ff group's functions; a missing clocked_on or next_state is a fault.
std::variant<FlipFlopGroup, LibertyFault> ReadFlipFlop(const LibertyGroup& group,
                                                       const LibertyCell& cell) {
  std::array<std::optional<TruthTable>, 4> tables;
  constexpr std::array<std::string_view, 4> kNames{"clocked_on", "next_state", "clear", "preset"};
  for (size_t i = 0; i < kNames.size(); ++i) {
    auto table = FlipFlopFunction(group, cell, kNames[i]);
    if (const auto* fault = std::get_if<LibertyFault>(&table)) return *fault;
    tables[i] = std::get<std::optional<TruthTable>>(table);
    if (i < 2 && !tables[i]) {
      return LibertyFault{
          group.line, "expected " + std::string(kNames[i]) + " in the ff group of " + cell.name};
    }
  }
  return FlipFlopGroup{*tables[0], *tables[1], tables[2], tables[3], group.line};
}

/// Evaluates the output functions and the ff group once the variables are known.
std::optional<LibertyFault> EvaluateFunctions(LibertyCell& cell, const LibertyGroup* ff,
                                              const std::vector<PendingFunction>& functions) {
  if (cell.variables.size() > kMaxTruthVariables) return std::nullopt;
  for (const PendingFunction& pending : functions) {
    std::variant<TruthTable, LibertyFault> table = Evaluate(*pending.attribute, cell);
    if (const auto* fault = std::get_if<LibertyFault>(&table)) return *fault;
    for (size_t i = 0; i < pending.pins; ++i) {
      cell.pins[pending.first_pin + i].function = std::get<TruthTable>(table);
    }
  }
  if (ff == nullptr) return std::nullopt;
  std::variant<FlipFlopGroup, LibertyFault> group = ReadFlipFlop(*ff, cell);
  if (const auto* fault = std::get_if<LibertyFault>(&group)) return *fault;
  cell.ff = std::get<FlipFlopGroup>(group);
  return std::nullopt;
}

/// Area and leakage of a cell.
std::optional<LibertyFault> ReadCellFigures(const LibertyGroup& group, const CellContext& context,
                                            LibertyCell& cell) {
  const auto area = OptionalNumber(group, "area", Where(cell));
  if (const auto* fault = std::get_if<LibertyFault>(&area)) return *fault;
  cell.area = std::get<std::optional<double>>(area);
  const auto leakage = OptionalNumber(group, "cell_leakage_power", Where(cell));
  if (const auto* fault = std::get_if<LibertyFault>(&leakage)) return *fault;
  if (const auto& value = std::get<std::optional<double>>(leakage)) {
    if (!context.units.leakage_w) {
      return LibertyFault{group.Find("cell_leakage_power")->line,
                          "expected leakage_power_unit in the library for cell_leakage_power"};
    }
    cell.leakage_w = *value * *context.units.leakage_w;
  }
  return std::nullopt;
}

/// The pin groups of a cell with their functions pending; an ff group is noted in `ff`.
std::optional<LibertyFault> ReadParts(const LibertyGroup& group, const CellContext& context,
                                      LibertyCell& cell, const LibertyGroup*& ff,
                                      std::vector<PendingFunction>& functions) {
  for (const LibertyGroup& part : group.groups) {
    if (part.type == "ff") {
      if (ff != nullptr || part.names.size() != 2) cell.other_storage = true;
      ff = &part;
    } else if (part.type == "latch" || part.type == "ff_bank" || part.type == "statetable" ||
               part.type == "bus" || part.type == "bundle") {
      cell.other_storage = true;
    } else if (part.type == "pin") {
      std::variant<std::vector<LibertyPin>, LibertyFault> pins =
          ReadPins(part, context, Where(cell));
      if (const auto* fault = std::get_if<LibertyFault>(&pins)) return *fault;
      std::vector<LibertyPin>& read = std::get<std::vector<LibertyPin>>(pins);
      if (const LibertyAttribute* function = part.Find("function")) {
        functions.push_back({cell.pins.size(), read.size(), function});
      }
      for (LibertyPin& pin : read) {
        if (pin.direction != "output") cell.variables.push_back(pin.name);
        cell.pins.push_back(std::move(pin));
      }
    }
  }
  return std::nullopt;
}

std::variant<LibertyCell, LibertyFault> ReadCell(const LibertyGroup& group,
                                                 const CellContext& context) {
  if (group.names.size() != 1) return LibertyFault{group.line, "expected cell (name)"};
  if (std::optional<std::string> fault = VerilogNameFault(group.names.front())) {
    return LibertyFault{group.line, "cell " + Quote(group.names.front()) + " " + *fault};
  }
  if (!context.memory.Hold(sizeof(LibertyCell) + StringHeapBytes(group.names.front()))) {
    return context.memory.Exceeded(group.line);
  }
  LibertyCell cell;
  cell.name = group.Name();
  cell.line = group.line;
  if (std::optional<LibertyFault> fault = ReadCellFigures(group, context, cell)) return *fault;
  const LibertyAttribute* dont_use = group.Find("dont_use");
  cell.dont_use = dont_use != nullptr && dont_use->values.front() == "true";
  const LibertyGroup* ff = nullptr;
  std::vector<PendingFunction> functions;
  if (auto fault = ReadParts(group, context, cell, ff, functions)) return *fault;
  if (ff != nullptr && ff->names.size() == 2) {
    cell.variables.insert(cell.variables.end(), ff->names.begin(), ff->names.end());
  }
  // A cell with other storage names states of its own and serves no kind: nothing to evaluate.
  if (cell.other_storage) return cell;
  if (std::optional<LibertyFault> fault = EvaluateFunctions(cell, ff, functions)) return *fault;
  return cell;
}

}  // namespace

bool RelatesTo(std::string_view names, std::string_view name) {
  size_t start = names.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    const size_t end = std::min(names.find(' ', start), names.size());
    if (names.substr(start, end - start) == name) return true;
    start = names.find_first_not_of(' ', end);
  }
  return false;
}

const LibertyPin* FindPin(const LibertyCell& cell, const std::string& name) {
  for (const LibertyPin& pin : cell.pins) {
    if (pin.name == name) return &pin;
  }
  return nullptr;
}

std::variant<LibertyLibrary, LibertyFault> ReadLibrary(const LibertyGroup& library,
                                                       LibertyMemory& memory) {
  std::variant<LibertyUnits, LibertyFault> units = ReadUnits(library);
  if (const auto* fault = std::get_if<LibertyFault>(&units)) return *fault;
  LibertyLibrary result{library.Name(), std::get<LibertyUnits>(units), {}};
  const LibertyTemplates templates(library);
  const CellContext context{templates, result.units, memory};
  // The line of each cell name read so far: a second cell of a name would be taken by one
  // choice and not by another.
  std::unordered_map<std::string_view, int> lines;
  for (const LibertyGroup& group : library.groups) {
    if (group.type != "cell") continue;
    std::variant<LibertyCell, LibertyFault> cell = ReadCell(group, context);
    if (const auto* fault = std::get_if<LibertyFault>(&cell)) return *fault;
    const auto [first, fresh] = lines.emplace(group.names.front(), group.line);
    if (!fresh) {
      return LibertyFault{group.line, "cell " + group.names.front() +
                                          " is defined twice (first on line " +
                                          std::to_string(first->second) + ")"};
    }
    result.cells.push_back(std::move(std::get<LibertyCell>(cell)));
  }
  if (result.cells.empty()) return LibertyFault{library.line, "expected at least one cell"};
  return result;
}

}  // namespace ventaric
