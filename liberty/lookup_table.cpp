#include "liberty/lookup_table.h"

#include <optional>

#include "liberty/liberty_number.h"

namespace ventaric {
namespace {

/// The position below `x` among the ascending `index` for interpolation: 0 .. size - 2.
size_t LowerEntry(const std::vector<double>& index, double x) {
  size_t lower = 0;
  while (lower + 2 < index.size() && x > index[lower + 1]) ++lower;
  return lower;
}

/// The weight of the upper of the two entries around `x` (below 0 or above 1 outside them).
double UpperWeight(const std::vector<double>& index, size_t lower, double x) {
  const double span = index[lower + 1] - index[lower];
  return span > 0.0 ? (x - index[lower]) / span : 0.0;
}

/// The numbers of attribute `name` of the table, else of its template; empty when neither has.
Expected<std::vector<double>> Index(const LibertyGroup& table, const LibertyGroup* templ,
                                    std::string_view name) {
  const LibertyAttribute* index = table.Find(name);
  if (index == nullptr && templ != nullptr) index = templ->Find(name);
  if (index == nullptr) return std::vector<double>();
  std::optional<std::vector<double>> numbers;
  if (index->complex && index->values.size() == 1) numbers = LibertyNumberList(index->values[0]);
  if (!numbers) {
    return LibertyError(index->line,
                        "expected " + std::string(name) + " (\"n1, n2, ...\") with numbers");
  }
  return *numbers;
}

std::string Variable(const LibertyGroup* templ, std::string_view name) {
  const LibertyAttribute* variable = templ == nullptr ? nullptr : templ->Find(name);
  return variable == nullptr ? std::string() : variable->values.front();
}

/// The factor that turns an index of `variable` into SI units.
double IndexUnit(const std::string& variable, double time_s, double capacitance_f) {
  return variable.ends_with("capacitance") ? capacitance_f : time_s;
}

void Scale(std::vector<double>& numbers, double factor) {
  for (double& number : numbers) number *= factor;
}

}  // namespace

double LookupTable::At(const std::string& variable, double x, double y) const {
  const double v1 = variable == variable_1 ? x : y;
  const double v2 = variable == variable_1 ? y : x;
  const size_t i = index_1.size() > 1 ? LowerEntry(index_1, v1) : 0;
  const double w1 = index_1.size() > 1 ? UpperWeight(index_1, i, v1) : 0.0;
  const size_t columns = index_2.empty() ? 1 : index_2.size();
  const size_t j = columns > 1 ? LowerEntry(index_2, v2) : 0;
  const double w2 = columns > 1 ? UpperWeight(index_2, j, v2) : 0.0;
  const auto value = [&](size_t row, size_t column) {
    return values[std::min(row, index_1.size() - 1) * columns + std::min(column, columns - 1)];
  };
  const double low = value(i, j) + w2 * (value(i, j + 1) - value(i, j));
  const double high = value(i + 1, j) + w2 * (value(i + 1, j + 1) - value(i + 1, j));
  return low + w1 * (high - low);
}

Expected<std::optional<LookupTable>> ReadLookupTable(const LibertyGroup& table,
                                                     const LibertyTemplates& templates,
                                                     double time_s, double capacitance_f) {
  const LibertyGroup* templ =
      table.names.size() == 1 ? templates.Find(table.names.front()) : nullptr;
  LookupTable lookup{Variable(templ, "variable_1"), Variable(templ, "variable_2"), {}, {}, {}};
  auto index_1 = Index(table, templ, "index_1");
  if (!index_1) return std::move(index_1).error();
  auto index_2 = Index(table, templ, "index_2");
  if (!index_2) return std::move(index_2).error();
  if (lookup.variable_1.empty() || index_1->empty()) return std::optional<LookupTable>();
  lookup.index_1 = std::move(*index_1);
  lookup.index_2 = std::move(*index_2);
  Scale(lookup.index_1, IndexUnit(lookup.variable_1, time_s, capacitance_f));
  Scale(lookup.index_2, IndexUnit(lookup.variable_2, time_s, capacitance_f));
  // TypicalEntry has checked the values' shape against these indexes.
  for (const std::string& text : table.Find("values")->values) {
    const std::optional<std::vector<double>> row = LibertyNumberList(text);
    for (const double number : *row) lookup.values.push_back(number * time_s);
  }
  return std::optional<LookupTable>(std::move(lookup));
}

}  // namespace ventaric
