#include "python/request.h"

#include "coefs/coef_items.h"
#include "model/quoted_text.h"
#include "python/values.h"
#include "report/liberty_texts.h"
#include "study/block_request.h"
#include "study/estimate_texts.h"
#include "study/form_choice.h"
#include "study/pipeline_request.h"
#include "syntax/field_fault.h"
#include "syntax/read_inputs.h"

namespace ventaric::python {
namespace {

/// The line of a fault placed at an option without its dashes.
[[noreturn]] void RaiseAt(const Error& fault) {
  throw py::value_error("--" + fault.place + ": " + fault.message);
}

std::optional<std::string> TakeText(Keywords& keywords, const char* name) {
  const std::optional<py::object> value = keywords.Take(name);
  if (!value) return std::nullopt;
  return ValueText(*value, name);
}

std::optional<std::string> TakePath(Keywords& keywords, const char* name) {
  const std::optional<py::object> value = keywords.Take(name);
  if (!value) return std::nullopt;
  return PathText(*value, name);
}

std::vector<FilterForm> TakeForms(Keywords& keywords) {
  const std::optional<py::object> value = keywords.Take("form");
  if (value && !py::isinstance<py::str>(*value)) {
    throw py::type_error("form: expected a str, not " + TypeName(*value));
  }
  const std::string text = value ? value->cast<std::string>() : "direct";
  const std::optional<std::vector<FilterForm>> forms = ReadForms(text);
  if (!forms)
    throw py::value_error("--form: " + Quote(text) + " is not " + std::string(kFormChoices));
  return *forms;
}

BlockChoice TakeBlock(Keywords& keywords, const std::vector<FilterForm>& forms) {
  BlockTexts texts;
  texts.method = TakeText(keywords, "block");
  texts.depth = TakeText(keywords, "block_depth");
  texts.time = TakeText(keywords, "block_time");
  texts.graph_file = TakePath(keywords, "block_graph");
  const Expected<BlockChoice> block = ReadBlockChoice(texts);
  if (!block) RaiseAt(block.error());
  if (const char* option = BlockOptionWithoutBlock(texts, forms)) {
    throw py::value_error(std::string(option) + ": the " + std::string(FormName(forms.front())) +
                          " form has no multiplier block");
  }
  return *block;
}

// The pipelining of "pipeline" (levels per stage, or "auto") and "clock" (MHz, with "auto" and
// a library).
Pipelining TakePipelining(Keywords& keywords, const LibraryFigures* liberty) {
  PipelineTexts texts;
  texts.depth = TakeText(keywords, "pipeline");
  texts.clock = TakeText(keywords, "clock");
  const Expected<Pipelining> pipelining =
      ReadPipelining(texts, liberty != nullptr && liberty->timing ? &*liberty->timing : nullptr);
  if (!pipelining) RaiseAt(pipelining.error());
  return *pipelining;
}

/// "INVX1,HAX1,FAX1,DFFPOSX1" from a text or a sequence of four names (None or "" for the
/// library's choice).
std::optional<std::string> TakeCells(Keywords& keywords) {
  const std::optional<py::object> value = keywords.Take("cells");
  if (!value) return std::nullopt;
  if (py::isinstance<py::str>(*value)) return value->cast<std::string>();
  if (!py::isinstance<py::sequence>(*value)) {
    throw py::type_error("cells: expected a str or four cell names, not " + TypeName(*value));
  }
  std::string text;
  const py::sequence names = py::reinterpret_borrow<py::sequence>(*value);
  for (size_t k = 0; k < names.size(); ++k) {
    const py::object name = names[k];
    if (!name.is_none() && !py::isinstance<py::str>(name)) {
      throw py::type_error("cells: a cell name is a str or None, not " + TypeName(name));
    }
    if (k > 0) text += ',';
    if (!name.is_none()) text += name.cast<std::string>();
  }
  return text;
}

std::optional<LibraryFigures> TakeLiberty(Keywords& keywords,
                                          const std::array<bool, kFields.size()>& given,
                                          FieldTexts& texts) {
  const std::optional<std::string> library = TakePath(keywords, "liberty");
  const std::optional<std::string> cells = TakeCells(keywords);
  const std::optional<std::string> activity = TakeText(keywords, "activity");
  if (!library) {
    if (cells) throw py::value_error("--liberty-cells requires --liberty");
    if (activity) throw py::value_error("--activity requires --liberty");
    return std::nullopt;
  }
  Expected<LibraryFigures> figures = LibertyFiguresOf({*library, activity, cells});
  if (!figures) RaiseAt(figures.error());
  FillCellTexts(
      *figures, [&given](Field field) { return given[static_cast<size_t>(field)]; }, texts);
  return std::move(figures).value();
}

// The output bits, their rounding, the pruning of partial sums and the interpolation.
OutputChoice TakeOutput(Keywords& keywords) {
  OutputTexts texts;
  texts.bits = TakeText(keywords, "output_bits");
  texts.rounding = TakeText(keywords, "rounding");
  texts.interp = TakeText(keywords, "interp");
  texts.prune = TakeText(keywords, "prune");
  const Expected<OutputChoice> output = ReadOutputChoice(texts);
  if (!output) RaiseAt(output.error());
  return *output;
}

std::vector<std::string> BandTexts(Keywords& keywords, const char* name) {
  const std::optional<py::object> value = keywords.Take(name);
  if (!value) return {};
  if (py::isinstance<py::str>(*value) || !py::isinstance<py::iterable>(*value)) {
    throw py::type_error(std::string(name) + ": expected a list of (F1, F2) pairs, not " +
                         TypeName(*value));
  }
  std::vector<std::string> texts;
  for (const py::handle band : *value) {
    if (py::isinstance<py::str>(band)) {
      texts.push_back(band.cast<std::string>());
      continue;
    }
    if (!py::isinstance<py::sequence>(band) || py::len(band) != 2) {
      throw py::type_error(std::string(name) + ": a band is a pair (F1, F2) or \"F1:F2\", not " +
                           TypeName(band));
    }
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(band);
    texts.push_back(ValueText(pair[0], name) + ":" + ValueText(pair[1], name));
  }
  return texts;
}

}  // namespace

Request ReadRequest(Keywords& keywords) {
  Request request{DefaultTexts(), {}, {}, std::nullopt, {}, {}};
  std::array<bool, kFields.size()> given{};
  for (const FieldInfo& info : kFields) {
    if (info.field == Field::kCoefs) continue;
    const std::string key(info.key);
    if (std::optional<std::string> text = TakeText(keywords, key.c_str())) {
      request.texts[static_cast<size_t>(info.field)] = std::move(*text);
      given[static_cast<size_t>(info.field)] = true;
    }
  }
  request.forms = TakeForms(keywords);
  request.block = TakeBlock(keywords, request.forms);
  request.liberty = TakeLiberty(keywords, given, request.texts);
  request.pipelining = TakePipelining(keywords, request.library());
  request.output = TakeOutput(keywords);
  if (request.output.interp > 1 && !given[static_cast<size_t>(Field::kDecim)]) {
    request.texts[static_cast<size_t>(Field::kDecim)] = "1";
  }
  return request;
}

ResponseBands ReadBandKeywords(Keywords& keywords, const FieldTexts& texts, int64_t interp) {
  const std::vector<std::string> stopbands = BandTexts(keywords, "stopbands");
  const std::vector<std::string> passbands = BandTexts(keywords, "passbands");
  Expected<ResponseBands> bands =
      ReadBands(stopbands, passbands, texts[static_cast<size_t>(Field::kFs)], interp);
  if (!bands) RaiseAt(bands.error());
  return std::move(bands).value();
}

InputValues ReadTapValues(const FieldTexts& texts, std::vector<int64_t> taps,
                          const OutputChoice& output) {
  // An empty list is refused as the command line refuses an empty coefficient text.
  if (taps.empty()) {
    const Expected<CoefItems> items = ItemsFromText("");
    throw py::value_error("--coefs: " +
                          (items ? std::string("holds no coefficients") : items.error().message));
  }
  Expected<InputValues> values = ReadValues(texts, std::move(taps));
  if (!values) throw py::value_error(FieldFaultLine(values.error(), texts));
  output.ApplyTo(values.value().filter);
  return std::move(values).value();
}

}  // namespace ventaric::python
