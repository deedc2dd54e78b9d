#pragma once

#include <string>

#include "estimate/structure_report.h"

namespace ventaric {

/// The report as text for people: the taps and their digits, every adder with its terms and
/// cells, the registers, the totals and the metrics; lines of at most about 100 characters.
std::string StructureText(const StructureReport& report);

/// One adder's terms as a sum: "t6 + t4<<2 - s12<<3"; "0" for none.
std::string TermsText(const std::vector<PlanTerm>& terms, int32_t tap_cnt);

}  // namespace ventaric
