#pragma once

#include <string>
#include <vector>

#include "liberty/liberty_group.h"
#include "liberty/liberty_units.h"
#include "liberty/typical_entry.h"
#include "model/expected.h"

namespace ventaric {

/// A delay, transition or constraint table in SI units: its values over one or two axes, each
/// named by its template variable (total_output_net_capacitance in farads, a *_transition in
/// seconds).
struct LookupTable {
  std::string variable_1;
  std::string variable_2;  ///< empty for a table of one axis
  std::vector<double> index_1;
  std::vector<double> index_2;
  std::vector<double> values;  ///< row by row: one row per index_1 entry

  /// The value where `variable` is `x` and the other variable `y` (an axis the table lacks is
  /// ignored), interpolated linearly between the two nearest entries of each axis and
  /// extrapolated beyond the ends, as static timing tools read a table.
  double At(const std::string& variable, double x, double y) const;
};

/// The table of a group such as `cell_rise (template) { index_1 ...; values ...; }`, its
/// variables and missing indexes taken from the library's template of that name; empty when
/// neither names the variables and indexes (a table of one entry). `time_s` converts its
/// values and transition indexes, `capacitance_f` its load index.
Expected<std::optional<LookupTable>> ReadLookupTable(const LibertyGroup& table,
                                                     const LibertyTemplates& templates,
                                                     double time_s, double capacitance_f);

}  // namespace ventaric
