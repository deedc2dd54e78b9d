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

/// The heap memory of a lookup table's variables, indexes and values.
size_t TableBytes(const LookupTable& table) {
  const size_t numbers = table.index_1.size() + table.index_2.size() + table.values.size();
  return StringHeapBytes(table.variable_1) + StringHeapBytes(table.variable_2) +
         3 * kHeapBlockBytes + numbers * sizeof(double);
}

/// The memory a pin group's figures hold, shared by its pins.
size_t ArcsBytes(const PinArcs& arcs) {
  constexpr size_t kSharedBlock = 2 * sizeof(long);  // the counts beside a shared value
  size_t bytes = sizeof(PinArcs) + kSharedBlock + 3 * kHeapBlockBytes +
                 arcs.energies.size() * sizeof(PinEnergy);
  for (const PinTiming& timing : arcs.timings) {
    bytes +=
        sizeof(PinTiming) + StringHeapBytes(timing.related_pins) + StringHeapBytes(timing.type);
    for (const auto* table : {&timing.rise_table, &timing.fall_table, &timing.rise_transition,
                              &timing.fall_transition}) {
      if (*table) bytes += TableBytes(**table);
    }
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
std::optional<Error> NegativeFault(double value, const std::string& what, int line) {
  if (value >= 0.0) return std::nullopt;
  return LibertyError(line, "expected " + what + " to be 0 or more, found " + FigureText(value));
}

/// The number of a simple attribute, 0 or more; a fault names the attribute and its owner.
Expected<std::optional<double>> OptionalNumber(const LibertyGroup& group, std::string_view name,
                                               std::string_view owner) {
  const LibertyAttribute* attribute = group.Find(name);
  if (attribute == nullptr) return std::optional<double>();
  const std::string what = std::string(name) + " of " + std::string(owner);
  std::optional<double> value;
  if (!attribute->complex) value = LibertyNumber(attribute->values.front());
  if (!value) return LibertyError(attribute->line, "expected " + what + " as a number");
  if (auto fault = NegativeFault(*value, what, attribute->line)) return *fault;
  return value;
}

/// The typical entry of a table in SI units (`unit` per table unit). An energy or a delay is 0
/// or more; a constraint (setup, hold) may be negative: the data may change after the edge.
Expected<double> TableFigure(const LibertyGroup& table, const CellContext& context, double unit,
                             const std::string& owner) {
  const Expected<double> entry = TypicalEntry(table, context.templates);
  if (!entry) return entry.error();
  const double value = *entry;
  if (table.type.ends_with("_constraint")) return value * unit;
  if (auto fault = NegativeFault(value, table.type + " of " + owner, table.line)) return *fault;
  return value * unit;
}

Expected<PinEnergy> ReadEnergy(const LibertyGroup& group, const CellContext& context,
                               const std::string& owner) {
  PinEnergy energy{std::nullopt, std::nullopt, group.line};
  for (const LibertyGroup& table : group.groups) {
    const bool rise = table.type == "rise_power" || table.type == "power";
    const bool fall = table.type == "fall_power" || table.type == "power";
    if (!rise && !fall) continue;
    const auto joules = TableFigure(table, context, context.units.EnergyJ(), owner);
    if (!joules) return joules.error();
    if (rise) energy.rise_j = *joules;
    if (fall) energy.fall_j = *joules;
  }
  return energy;
}

Expected<PinTiming> ReadTiming(const LibertyGroup& group, const CellContext& context,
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
    const bool transition = table.type == "rise_transition" || table.type == "fall_transition";
    if (!rise && !fall && !transition) continue;
    const auto seconds = TableFigure(table, context, *context.units.time_s, owner);
    if (!seconds) return seconds.error();
    auto lookup = ReadLookupTable(table, context.templates, *context.units.time_s,
                                  context.units.capacitance_f);
    if (!lookup) return std::move(lookup).error();
    if (rise || fall) (rise ? timing.rise_s : timing.fall_s) = *seconds;
    if (rise || fall) (rise ? timing.rise_table : timing.fall_table) = std::move(*lookup);
    if (transition) {
      (table.type == "rise_transition" ? timing.rise_transition : timing.fall_transition) =
          std::move(*lookup);
    }
  }
  return timing;
}

/// The internal_power and timing groups of a pin group.
Expected<PinArcs> ReadArcs(const LibertyGroup& group, const CellContext& context,
                           const std::string& owner) {
  PinArcs arcs;
  for (const LibertyGroup& part : group.groups) {
    if (part.type == "internal_power") {
      Expected<PinEnergy> energy = ReadEnergy(part, context, owner);
      if (!energy) return std::move(energy).error();
      arcs.energies.push_back(*energy);
    } else if (part.type == "timing" && context.units.time_s) {
      Expected<PinTiming> timing = ReadTiming(part, context, owner);
      if (!timing) return std::move(timing).error();
      arcs.timings.push_back(std::move(*timing));
    }
  }
  return arcs;
}

/// The pins of one pin group (`pin (A)` or `pin (A, B)`), without their functions. The pins
/// share one reading of the group's figures, so that a group of many names costs one copy.
Expected<std::vector<LibertyPin>> ReadPins(const LibertyGroup& group, const CellContext& context,
                                           const std::string& owner) {
  if (group.names.empty()) return LibertyError(group.line, "expected pin (name) in " + owner);
  for (const std::string& name : group.names) {
    if (std::optional<std::string> fault = VerilogNameFault(name)) {
      return LibertyError(group.line, owner + ": pin " + Quote(name) + " " + *fault);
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
  if (!capacitance) return capacitance.error();
  if (const auto& value = *capacitance) {
    pin.capacitance_f = *value * context.units.capacitance_f;
  }
  Expected<PinArcs> arcs = ReadArcs(group, context, pin_owner);
  if (!arcs) return std::move(arcs).error();
  pin.arcs = std::make_shared<const PinArcs>(std::move(*arcs));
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

Expected<TruthTable> Evaluate(const LibertyAttribute& attribute, const LibertyCell& cell) {
  if (attribute.complex) {
    return LibertyError(attribute.line, "expected " + attribute.name + " : \"function\"");
  }
  Expected<TruthTable> table = EvaluateFunction(attribute.values.front(), cell.variables);
  if (!table) return LibertyError(attribute.line, Where(cell) + ": " + table.error().message);
  return table;
}

/// The table of an ff group's attribute `name`, empty when the group lacks it.
Expected<std::optional<TruthTable>> FlipFlopFunction(const LibertyGroup& group,
                                                     const LibertyCell& cell,
                                                     std::string_view name) {
  const LibertyAttribute* attribute = group.Find(name);
  if (attribute == nullptr) return std::optional<TruthTable>();
  Expected<TruthTable> table = Evaluate(*attribute, cell);
  if (!table) return std::move(table).error();
  return std::optional<TruthTable>(*table);
}

/// An ff group's functions; a missing clocked_on or next_state is a fault.
Expected<FlipFlopGroup> ReadFlipFlop(const LibertyGroup& group, const LibertyCell& cell) {
  std::array<std::optional<TruthTable>, 4> tables;
  constexpr std::array<std::string_view, 4> kNames{"clocked_on", "next_state", "clear", "preset"};
  for (size_t i = 0; i < kNames.size(); ++i) {
    auto table = FlipFlopFunction(group, cell, kNames[i]);
    if (!table) return std::move(table).error();
    tables[i] = *table;
    if (i < 2 && !tables[i]) {
      return LibertyError(
          group.line, "expected " + std::string(kNames[i]) + " in the ff group of " + cell.name);
    }
  }
  return FlipFlopGroup{*tables[0], *tables[1], tables[2], tables[3], group.line};
}

/// Evaluates the output functions and the ff group once the variables are known.
std::optional<Error> EvaluateFunctions(LibertyCell& cell, const LibertyGroup* ff,
                                       const std::vector<PendingFunction>& functions) {
  if (cell.variables.size() > kMaxTruthVariables) return std::nullopt;
  for (const PendingFunction& pending : functions) {
    Expected<TruthTable> table = Evaluate(*pending.attribute, cell);
    if (!table) return std::move(table).error();
    for (size_t i = 0; i < pending.pins; ++i) {
      cell.pins[pending.first_pin + i].function = *table;
    }
  }
  if (ff == nullptr) return std::nullopt;
  Expected<FlipFlopGroup> group = ReadFlipFlop(*ff, cell);
  if (!group) return std::move(group).error();
  cell.ff = *group;
  return std::nullopt;
}

/// Area and leakage of a cell.
std::optional<Error> ReadCellFigures(const LibertyGroup& group, const CellContext& context,
                                     LibertyCell& cell) {
  const auto area = OptionalNumber(group, "area", Where(cell));
  if (!area) return area.error();
  cell.area = *area;
  const auto leakage = OptionalNumber(group, "cell_leakage_power", Where(cell));
  if (!leakage) return leakage.error();
  if (const auto& value = *leakage) {
    if (!context.units.leakage_w) {
      return LibertyError(group.Find("cell_leakage_power")->line,
                          "expected leakage_power_unit in the library for cell_leakage_power");
    }
    cell.leakage_w = *value * *context.units.leakage_w;
  }
  return std::nullopt;
}

/// The pin groups of a cell with their functions pending; an ff group is noted in `ff`.
std::optional<Error> ReadParts(const LibertyGroup& group, const CellContext& context,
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
      Expected<std::vector<LibertyPin>> pins = ReadPins(part, context, Where(cell));
      if (!pins) return std::move(pins).error();
      std::vector<LibertyPin>& read = *pins;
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

Expected<LibertyCell> ReadCell(const LibertyGroup& group, const CellContext& context) {
  if (group.names.size() != 1) return LibertyError(group.line, "expected cell (name)");
  if (std::optional<std::string> fault = VerilogNameFault(group.names.front())) {
    return LibertyError(group.line, "cell " + Quote(group.names.front()) + " " + *fault);
  }
  if (!context.memory.Hold(sizeof(LibertyCell) + StringHeapBytes(group.names.front()))) {
    return context.memory.Exceeded(group.line);
  }
  LibertyCell cell;
  cell.name = group.Name();
  cell.line = group.line;
  if (std::optional<Error> fault = ReadCellFigures(group, context, cell)) return *fault;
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
  if (std::optional<Error> fault = EvaluateFunctions(cell, ff, functions)) return *fault;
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

Expected<LibertyLibrary> ReadLibrary(const LibertyGroup& library, LibertyMemory& memory) {
  Expected<LibertyUnits> units = ReadUnits(library);
  if (!units) return std::move(units).error();
  LibertyLibrary result{library.Name(), *units, {}};
  const LibertyTemplates templates(library);
  const CellContext context{templates, result.units, memory};
  // The line of each cell name read so far: a second cell of a name would be taken by one
  // choice and not by another.
  std::unordered_map<std::string_view, int> lines;
  for (const LibertyGroup& group : library.groups) {
    if (group.type != "cell") continue;
    Expected<LibertyCell> cell = ReadCell(group, context);
    if (!cell) return std::move(cell).error();
    const auto [first, fresh] = lines.emplace(group.names.front(), group.line);
    if (!fresh) {
      return LibertyError(group.line, "cell " + group.names.front() +
                                          " is defined twice (first on line " +
                                          std::to_string(first->second) + ")");
    }
    result.cells.push_back(std::move(*cell));
  }
  if (result.cells.empty()) return LibertyError(library.line, "expected at least one cell");
  return result;
}

}  // namespace ventaric
