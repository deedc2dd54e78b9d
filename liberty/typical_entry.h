#pragma once

#include <variant>

#include "liberty/liberty_group.h"

namespace ventaric {

/// The typical entry of a lookup table group (`rise_power (template) { index_1 ...; values
/// ...; }`): the middle entry along each axis, at 0-based position (n - 1) / 2 rounded down of
/// n entries (the 3rd of 5 or of 6). Its `values` must hold one quoted row per index_1 entry
/// with one number per index_2 entry (a one-axis table: one row of index_1 entries), the
/// indexes taken from the group or else from the library's template of that name.
/// `library` holds the templates (lu_table_template, power_lut_template).
std::variant<double, LibertyFault> TypicalEntry(const LibertyGroup& table,
                                                const LibertyGroup& library);

}  // namespace ventaric
