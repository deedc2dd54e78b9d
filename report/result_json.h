#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "liberty/cell_figures.h"
#include "study/estimate_texts.h"
#include "study/response_figures.h"

namespace ventaric {

/// What a result shows beside the estimate itself.
struct ResultNotes {
  std::optional<nlohmann::ordered_json> id;  ///< a batch line's "id", echoed first
  std::optional<double> scale;  ///< the scale of quantized coefficients; with it, "coefs"
  std::optional<int> bits;      ///< the word length of a sweep's row, after "id"
  bool structure = false;       ///< adds the structure report as "structure", last
  const ResponseFigures* response = nullptr;  ///< the response's figures, before "structure"
  const LibraryFigures* liberty = nullptr;    ///< the cells a library gave, before "structure"
  /// What reading a batch line's coefficient file assumed, one line each: "notes", after "coefs"
  /// and only when there is one.
  const std::vector<std::string>* reading = nullptr;
  bool reset = false;  ///< the netlist has a reset: the library estimate's control cells count it
};

/// One JSON object on one line:
/// {"form":"direct"|"transposed"|"folded","cells":[INV,HA,FA,FF],"weighted":[INV,HA,FA,FF],
/// "area":"<text>","power":"<text>","area_sqmm":<number>,"power_uw":<number>,"taps":<n>,
/// "input_width":<bits>,"output_width":<bits>}; a number that overflowed is null. With
/// notes: "id" and "bits" first, then "scale" and "coefs" (the expanded integer list), then
/// "notes" (what reading the coefficient file assumed), then the response's figures
/// (AddResponseJson), then the library's cells (AddLibertyJson), then "structure"
/// (StructureJson with the built netlist's cells). A refused form gives "id", "bits", "form" and
/// "error" (its refusal) alone.
std::string ResultJson(const EstimateResult& result, const ResultNotes& notes = {});

/// One JSON object on one line for a word length of a sweep that failed:
/// {"bits":<n>,"form":"<form>","error":"<message>"}.
std::string SweepErrorJson(int bits, FilterForm form, std::string_view message);

}  // namespace ventaric
