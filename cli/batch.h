#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "coefs/batch_file.h"
#include "coefs/coef_source.h"
#include "liberty/cell_figures.h"
#include "model/adder_graph.h"
#include "study/block_request.h"
#include "study/output_request.h"
#include "study/pipeline_request.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The deepest arrays and objects inside one another that a batch line may hold: far more than
/// any id needs, and little enough for every recursive walk of the parsed line.
inline constexpr size_t kMaxBatchDepth = 256;

/// What a batch line starts from: the command line's field texts and coefficient source, and
/// where the files its "coefs_file" names may lie.
struct BatchDefaults {
  FieldTexts texts;
  CoefSource coefs;
  BatchFiles files{};
  FilterForm form = FilterForm::kDirect;  ///< the form a line estimates unless it names one
  BlockTexts block{};                     ///< the block options a line takes unless it names them
  PipelineTexts pipeline{};               ///< the pipelining a line takes unless it names its own
  OutputTexts output{};                   ///< the output word a line takes unless it names its own
  bool range_given = false;               ///< whether the command line gave --min or --max
  bool decim_given = false;               ///< whether the command line gave --decim
  const LibraryFigures* liberty = nullptr;  ///< the cells --liberty chose, in every result
};

/// A fresh window's texts, and its coefficient text as the coefficient source.
BatchDefaults WindowDefaults();

/// The answer to one batch line: a JSON object whose keys are field keys, "coefs_file",
/// "quantize", "scale", "form" ("direct" or "transposed"), "block", "block_depth", "block_time",
/// "pipeline", "clock", "output_bits", "rounding", "structure" and "id", with strings or
/// numbers as values (missing keys take the defaults), gives the result object or
/// {"error":…,"field":…}; "id" is echoed first in either. A line with "meet": true searches
/// instead (as --meet does) for the cheapest design whose response meets its "stopband" and
/// "passband" with "min_attenuation" and "max_ripple" (a level in dB or an array of them, one
/// per band in the order given), optionally "minimise" ("area" or "power") and "clock" (with
/// the command line's --liberty); its "coefs" or "coefs_file" are read as reals, and it answers
/// with the search's object (as --meet --json prints it, after "id") or an error object, at
/// "meet" when nothing meets. It may not name what the search chooses ("form", the block
/// options, "pipeline", "structure", "quantize", "scale"), and a line without it may not name a
/// requirement. A line that is no such object gives an
/// error object too, and so does a line that nests deeper than kMaxBatchDepth or runs out of
/// memory. A named file is read as ReadBatchCoefsFile reads it. No state carries from one line to
/// the next.
std::string BatchLine(std::string_view line, const BatchDefaults& defaults);

/// Answers every line of `in` on `out`, in order, one line each, flushed line by line; a line
/// longer than kMaxBatchLineBytes gets an error. The first line that leaves the input range at
/// its default (neither it nor the command line gives "min" or "max") gets one warning on
/// `err`, once per batch. Stops and returns false as soon as `out` fails (its reader is gone);
/// true when every line was answered.
bool RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
              const BatchDefaults& defaults);

}  // namespace ventaric
