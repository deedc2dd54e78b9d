#pragma once

#include <iosfwd>
#include <vector>

#include "cli/options.h"
#include "coefs/coef_source.h"
#include "liberty/cell_figures.h"

namespace ventaric {

/// Runs --meet: reads the real taps of `source` and the requirements, searches, prints the
/// designs that meet (text or JSON), writes --plot and --verilog of the chosen design. Gives the
/// exit status: 2 with one line on `err` when nothing meets or an option is at fault. The search
/// tries `forms` (every form when empty).
int MeetOnce(const CliOptions& options, const std::vector<FilterForm>& forms,
             const CoefSource& source, const LibraryFigures* liberty, std::istream& in,
             std::ostream& out, std::ostream& err);

}  // namespace ventaric
