#include "liberty/liberty_library.h"

#include <array>
#include <utility>

#include "liberty/liberty_number.h"
#include "liberty/typical_entry.h"

namespace ventaric {
namespace {

/// What one cell is read with: the library group (templates) and its units.
struct CellContext {
  const LibertyGroup& library;
  const LibertyUnits& units;
};

/// A pin's function text and where it stands, kept until the cell's variables are known.
struct PendingFunction {
  size_t pin;
  const LibertyAttribute* attribute;
};

std::string Where(const LibertyCell& cell) { return "cell " + cell.name; }

/// The number of a simple attribute; a fault names the cell and the attribute.
std::variant<std::optional<double>, LibertyFault> OptionalNumber(const LibertyGroup& group,
                                                                 std::string_view name,
                                                                 std::string_view owner) {
  const LibertyAttribute* attribute = group.Find(name);
  if (attribute == nullptr) return std::optional<double>();
  std::optional<double> value;
  if (!attribute->complex) value = LibertyNumber(attribute->values.front());
  if (!value) {
    return LibertyFault{attribute->line, "expected " + std::string(name) + " of " +
                                             std::string(owner) + " as a number"};
  }
  return value;
}

std::variant<PinEnergy, LibertyFault> ReadEnergy(const LibertyGroup& group,
                                                 const CellContext& context) {
  PinEnergy energy{std::nullopt, std::nullopt, group.line};
  for (const LibertyGroup& table : group.groups) {
    const bool rise = table.type == "rise_power" || table.type == "power";
    const bool fall = table.type == "fall_power" || table.type == "power";
    if (!rise && !fall) continue;
    const std::variant<double, LibertyFault> entry = TypicalEntry(table, context.library);
    if (const auto* fault = std::get_if<LibertyFault>(&entry)) return *fault;
    const double joules = std::get<double>(entry) * context.units.EnergyJ();
    if (rise) energy.rise_j = joules;
    if (fall) energy.fall_j = joules;
  }
  return energy;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = text.find_first_not_of(' ');
  while (start != std::string::npos) {
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  return words;
}

std::variant<PinTiming, LibertyFault> ReadTiming(const LibertyGroup& group,
                                                 const CellContext& context) {
  PinTiming timing;
  timing.line = group.line;
  if (const LibertyAttribute* related = group.Find("related_pin")) {
    timing.related_pins = Words(related->values.front());
  }
  if (const LibertyAttribute* type = group.Find("timing_type")) {
    timing.type = type->values.front();
  }
  for (const LibertyGroup& table : group.groups) {
    const bool rise = table.type == "cell_rise" || table.type == "rise_constraint";
    const bool fall = table.type == "cell_fall" || table.type == "fall_constraint";
    if (!rise && !fall) continue;
    const std::variant<double, LibertyFault> entry = TypicalEntry(table, context.library);
    if (const auto* fault = std::get_if<LibertyFault>(&entry)) return *fault;
    const double seconds = std::get<double>(entry) * *context.units.time_s;
    (rise ? timing.rise_s : timing.fall_s) = seconds;
  }
  return timing;
}

/// The pins of one pin group (`pin (A)` or `pin (A, B)`), without their functions.
std::variant<std::vector<LibertyPin>, LibertyFault> ReadPins(const LibertyGroup& group,
                                                             const CellContext& context,
                                                             const std::string& owner) {
  if (group.names.empty()) return LibertyFault{group.line, "expected pin (name) in " + owner};
  LibertyPin pin;
  pin.line = group.line;
  if (const LibertyAttribute* direction = group.Find("direction")) {
    pin.direction = direction->values.front();
  }
  pin.three_state = group.Find("three_state") != nullptr;
  const auto capacitance = OptionalNumber(group, "capacitance", owner + " pin " + group.Name());
  if (const auto* fault = std::get_if<LibertyFault>(&capacitance)) return *fault;
  if (const auto& value = std::get<std::optional<double>>(capacitance)) {
    pin.capacitance_f = *value * context.units.capacitance_f;
  }
  for (const LibertyGroup& power : group.groups) {
    if (power.type != "internal_power") continue;
    std::variant<PinEnergy, LibertyFault> energy = ReadEnergy(power, context);
    if (const auto* fault = std::get_if<LibertyFault>(&energy)) return *fault;
    pin.energies.push_back(std::get<PinEnergy>(energy));
  }
  for (const LibertyGroup& timing : group.groups) {
    if (timing.type != "timing" || !context.units.time_s) continue;
    std::variant<PinTiming, LibertyFault> read = ReadTiming(timing, context);
    if (const auto* fault = std::get_if<LibertyFault>(&read)) return *fault;
    pin.timings.push_back(std::move(std::get<PinTiming>(read)));
  }
  std::vector<LibertyPin> pins;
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
    cell.pins[pending.pin].function = std::get<TruthTable>(table);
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

std::variant<LibertyCell, LibertyFault> ReadCell(const LibertyGroup& group,
                                                 const CellContext& context) {
  if (group.names.size() != 1) return LibertyFault{group.line, "expected cell (name)"};
  LibertyCell cell;
  cell.name = group.Name();
  cell.line = group.line;
  if (std::optional<LibertyFault> fault = ReadCellFigures(group, context, cell)) return *fault;
  const LibertyAttribute* dont_use = group.Find("dont_use");
  cell.dont_use = dont_use != nullptr && dont_use->values.front() == "true";
  const LibertyGroup* ff = nullptr;
  std::vector<PendingFunction> functions;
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
      for (LibertyPin& pin : std::get<std::vector<LibertyPin>>(pins)) {
        if (pin.direction != "output") cell.variables.push_back(pin.name);
        if (const LibertyAttribute* function = part.Find("function")) {
          functions.push_back({cell.pins.size(), function});
        }
        cell.pins.push_back(std::move(pin));
      }
    }
  }
  if (ff != nullptr && ff->names.size() == 2) {
    cell.variables.insert(cell.variables.end(), ff->names.begin(), ff->names.end());
  }
  // A cell with other storage names states of its own and serves no kind: nothing to evaluate.
  if (cell.other_storage) return cell;
  if (std::optional<LibertyFault> fault = EvaluateFunctions(cell, ff, functions)) return *fault;
  return cell;
}

}  // namespace

const LibertyPin* FindPin(const LibertyCell& cell, const std::string& name) {
  for (const LibertyPin& pin : cell.pins) {
    if (pin.name == name) return &pin;
  }
  return nullptr;
}

std::variant<LibertyLibrary, LibertyFault> ReadLibrary(const LibertyGroup& library) {
  std::variant<LibertyUnits, LibertyFault> units = ReadUnits(library);
  if (const auto* fault = std::get_if<LibertyFault>(&units)) return *fault;
  LibertyLibrary result{library.Name(), std::get<LibertyUnits>(units), {}};
  const CellContext context{library, result.units};
  for (const LibertyGroup& group : library.groups) {
    if (group.type != "cell") continue;
    std::variant<LibertyCell, LibertyFault> cell = ReadCell(group, context);
    if (const auto* fault = std::get_if<LibertyFault>(&cell)) return *fault;
    result.cells.push_back(std::move(std::get<LibertyCell>(cell)));
  }
  if (result.cells.empty()) return LibertyFault{library.line, "expected at least one cell"};
  return result;
}

}  // namespace ventaric
