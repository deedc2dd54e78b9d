#pragma once

#include <optional>
#include <vector>

#include "block/block_choice.h"
#include "estimate/form_table.h"
#include "estimate/pipelining.h"
#include "liberty/cell_figures.h"
#include "python/keywords.h"
#include "study/output_request.h"
#include "study/response_bands.h"
#include "syntax/input_values.h"

namespace ventaric::python {

/// What a call asks of the core beside its coefficients: the field texts (defaults where not
/// given), the forms, the multiplier block and a library's cells.
struct Request {
  FieldTexts texts;
  std::vector<FilterForm> forms;
  BlockChoice block;
  std::optional<LibraryFigures> liberty;
  Pipelining pipelining;
  OutputChoice output;  ///< output bits, rounding and interpolation

  const LibraryFigures* library() const { return liberty ? &*liberty : nullptr; }
};

/// Takes the field keywords (min, max, ..., power_ratio), form, block, block_depth, block_time,
/// block_graph, liberty, cells, activity, pipeline, clock, output_bits, rounding, prune and interp,
/// checked in the command line's order; a refusal is a ValueError with the command line's line.
/// An interpolator decimates by 1 unless decim is given.
Request ReadRequest(Keywords& keywords);

/// Takes the stopbands and passbands keywords (pairs (F1, F2) in MHz, or "F1:F2" texts), read
/// against the sample rate of `texts` (its output rate, interpolating by `interp`).
ResponseBands ReadBandKeywords(Keywords& keywords, const FieldTexts& texts, int64_t interp = 1);

/// Reads the texts other than the coefficients, which are `taps`, with the output choice
/// `output`; a refusal is a ValueError with the command line's line.
InputValues ReadTapValues(const FieldTexts& texts, std::vector<int64_t> taps,
                          const OutputChoice& output = {});

}  // namespace ventaric::python
