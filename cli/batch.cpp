#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <istream>
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "cli/band_texts.h"
#include "cli/batch_line_reader.h"
#include "cli/batch_value.h"
#include "cli/json_depth.h"
#include "cli/meet_output.h"
#include "cli/output.h"
#include "cli/response_request.h"
#include "coefs/quantize_setting.h"
#include "estimate/form_table.h"
#include "report/json_line.h"
#include "report/structure_bound.h"
#include "study/estimate_texts.h"
#include "study/form_choice.h"
#include "study/meet_request.h"
#include "study/response_bands.h"
#include "study/response_reference.h"
#include "syntax/field_message.h"
#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

using Json = nlohmann::ordered_json;

// The key with which a line asks for the structure report.
constexpr std::string_view kStructureKey = "structure";
constexpr std::string_view kMeetKey = "meet";
// The keys of what the search chooses itself, and those only the search reads.
constexpr std::array<std::string_view, 8> kChosenKeys = {
    "form", "block", "block_depth", "block_time", "pipeline", kStructureKey, "quantize", "scale"};
constexpr std::array<std::string_view, 3> kRequirementKeys = {"min_attenuation", "max_ripple",
                                                              "minimise"};
constexpr std::string_view kOutOfMemory = "not enough memory to answer this line";
// States in words the limit that RunBatch passes as kMaxBatchLineBytes (16 << 20 bytes), so the
// two must change together.
constexpr std::string_view kLineTooLong = "line is longer than 16 MiB";

/// A batch line read into the texts and the coefficient source it asks for.
struct LineRequest {
  FieldTexts texts;
  CoefSource coefs;
  std::optional<std::string> quantize;
  std::optional<std::string> scale;
  bool structure = false;
  FilterForm form = FilterForm::kDirect;
  BlockTexts block;
  bool names_block = false;  ///< the line itself gives a block option
  PipelineTexts pipeline;
  OutputTexts output;
  std::vector<std::string> stopbands;  ///< the texts of "stopband"
  std::vector<std::string> passbands;  ///< the texts of "passband"
  bool meet = false;                   ///< "meet": the search answers instead of one estimate
  MeetTexts requirements;
};

/// Why a line cannot be estimated: the message and the key at fault, if any.
struct LineFault {
  std::string message;
  std::optional<std::string> key;
};

// One line answers with one object, so it names one form.
std::optional<LineFault> ReadForm(const Json& value, LineRequest& request) {
  const std::optional<std::vector<FilterForm>> forms =
      value.is_string() ? ReadForms(value.get<std::string>()) : std::nullopt;
  if (!forms || forms->size() != 1) {
    return LineFault{"value is not direct, transposed or folded", "form"};
  }
  request.form = forms->front();
  return std::nullopt;
}

// The text a block option's key gives, or nullptr for another key.
std::optional<std::string>* BlockText(const std::string& key, BlockTexts& texts) {
  if (key == "block") return &texts.method;
  if (key == "block_depth") return &texts.depth;
  if (key == "block_time") return &texts.time;
  return nullptr;
}

// The text a pipelining key gives, or nullptr for another key.
std::optional<std::string>* PipelineText(const std::string& key, PipelineTexts& texts) {
  if (key == "pipeline") return &texts.depth;
  if (key == "clock") return &texts.clock;
  return nullptr;
}

// The text an output word key gives, or nullptr for another key.
std::optional<std::string>* OutputText(const std::string& key, OutputTexts& texts) {
  if (key == "output_bits") return &texts.bits;
  if (key == "rounding") return &texts.rounding;
  if (key == "interp") return &texts.interp;
  if (key == "prune") return &texts.prune;
  return nullptr;
}

// The requirement levels a key gives, or nullptr for another key.
std::vector<std::string>* LevelList(const std::string& key, MeetTexts& texts) {
  if (key == "min_attenuation") return &texts.min_attenuation;
  if (key == "max_ripple") return &texts.max_ripple;
  return nullptr;
}

std::optional<LineFault> ReadKey(const std::string& key, const Json& value, LineRequest& request) {
  if (key == "id") return std::nullopt;
  if (key == "form") return ReadForm(value, request);
  if (std::optional<std::string>* block = BlockText(key, request.block)) {
    Expected<std::string> text = BatchValueText(value, ValueUse::kScalar);
    if (!text) return LineFault{text.error().message, key};
    *block = std::move(text).value();
    request.names_block = true;
    return std::nullopt;
  }
  std::optional<std::string>* scalar = PipelineText(key, request.pipeline);
  if (scalar == nullptr) scalar = OutputText(key, request.output);
  if (scalar != nullptr) {
    Expected<std::string> text = BatchValueText(value, ValueUse::kScalar);
    if (!text) return LineFault{text.error().message, key};
    *scalar = std::move(text).value();
    return std::nullopt;
  }
  if (key == kMeetKey) {
    if (!value.is_boolean()) return LineFault{"value is not true or false", key};
    request.meet = value.get<bool>();
    return std::nullopt;
  }
  if (std::vector<std::string>* levels = LevelList(key, request.requirements)) {
    Expected<std::vector<std::string>> texts = LevelTexts(value);
    if (!texts) return LineFault{texts.error().message, key};
    *levels = std::move(texts).value();
    return std::nullopt;
  }
  if (key == "minimise") {
    Expected<std::string> text = BatchValueText(value, ValueUse::kScalar);
    if (!text) return LineFault{text.error().message, key};
    request.requirements.minimise = std::move(text).value();
    return std::nullopt;
  }
  if (key == kStructureKey) {
    if (!value.is_boolean()) return LineFault{"value is not true or false", key};
    request.structure = value.get<bool>();
    return std::nullopt;
  }
  if (key == "stopband" || key == "passband") {
    Expected<std::vector<std::string>> bands = BandTexts(value);
    if (!bands) return LineFault{bands.error().message, key};
    (key == "stopband" ? request.stopbands : request.passbands) = std::move(bands).value();
    return std::nullopt;
  }
  const FieldInfo* info = FindField(key);
  const bool setting = key == "coefs_file" || key == "quantize" || key == "scale";
  if (info == nullptr && !setting) return LineFault{"unknown key " + Quote(key), key};
  const bool integer = info != nullptr && (info->kind == FieldKind::kInteger ||
                                           info->kind == FieldKind::kPositiveInteger);
  Expected<std::string> text =
      BatchValueText(value, integer ? ValueUse::kInteger : ValueUse::kScalar);
  if (!text) return LineFault{text.error().message, key};
  std::string& given = text.value();
  if (key == "coefs_file") {
    if (given == "-") return LineFault{"standard input holds the batch", key};
    request.coefs.file = std::move(given);
  } else if (key == "quantize") {
    request.quantize = std::move(given);
  } else if (key == "scale") {
    request.scale = std::move(given);
  } else {
    request.texts[static_cast<size_t>(info->field)] = std::move(given);
  }
  return std::nullopt;
}

/// A line's "coefs" are read once its quantization is known: without one, a JSON integer must
/// be a 64-bit integer.
std::optional<LineFault> ReadCoefs(const Json& value, LineRequest& request) {
  const bool integers = request.coefs.quantization.kind == Quantization::Kind::kNone;
  Expected<std::string> text =
      BatchValueText(value, integers ? ValueUse::kIntegerList : ValueUse::kList);
  if (!text) return LineFault{text.error().message, "coefs"};
  request.coefs.file.reset();
  request.texts[static_cast<size_t>(Field::kCoefs)] = std::move(text).value();
  return std::nullopt;
}

/// A line that searches names nothing the search chooses; one that does not names no
/// requirement.
std::optional<LineFault> MeetKeyFault(const Json& json, bool meet) {
  if (meet) {
    for (const std::string_view key : kChosenKeys) {
      if (json.contains(key))
        return LineFault{"the search chooses it: cannot be combined with meet", std::string(key)};
    }
    return std::nullopt;
  }
  for (const std::string_view key : kRequirementKeys) {
    if (json.contains(key)) return LineFault{"needs \"meet\": true", std::string(key)};
  }
  return std::nullopt;
}

/// The line's own coefficients and quantization replace the defaults as a whole.
std::optional<LineFault> ReadRequest(const Json& json, const BatchDefaults& defaults,
                                     LineRequest& request) {
  request.texts = defaults.texts;
  request.form = defaults.form;
  request.block = defaults.block;
  request.pipeline = defaults.pipeline;
  request.output = defaults.output;
  request.coefs = defaults.coefs;
  request.coefs.batch = defaults.files;
  for (const auto& [key, value] : json.items()) {
    if (key == "coefs") continue;
    if (std::optional<LineFault> fault = ReadKey(key, value, request)) return fault;
  }
  if (std::optional<LineFault> fault = MeetKeyFault(json, request.meet)) return fault;
  // An interpolator decimates by 1 unless the line or the command line says otherwise.
  const std::string_view decim = InfoOf(Field::kDecim).key;
  if (json.contains("interp") && !json.contains(decim) && !defaults.decim_given) {
    request.texts[static_cast<size_t>(Field::kDecim)] = "1";
  }
  const auto coefs = json.find("coefs");
  if (coefs != json.end() && json.contains("coefs_file")) {
    return LineFault{"cannot be combined with coefs", "coefs_file"};
  }
  if (request.quantize || request.scale) {
    Expected<Quantization> q = ReadQuantization(request.quantize, request.scale);
    if (!q) {
      return LineFault{q.error().message, q.error().place};
    }
    request.coefs.quantization = q.value();
  }
  if (coefs != json.end()) {
    if (std::optional<LineFault> fault = ReadCoefs(*coefs, request)) return fault;
  }
  request.coefs.text = request.texts[static_cast<size_t>(Field::kCoefs)];
  return std::nullopt;
}

/// The block a line asks for, its fault placed at the line's key; a line that names a block
/// option for a form without a multiplier block is refused.
Expected<BlockChoice> ReadLineBlock(const LineRequest& request) {
  if (request.names_block && !FormOf(request.form).has_block) {
    return Error{"block", std::nullopt,
                 "the " + std::string(FormName(request.form)) + " form has no multiplier block"};
  }
  Expected<BlockChoice> block = ReadBlockChoice(request.block);
  if (!block) std::replace(block.error().place.begin(), block.error().place.end(), '-', '_');
  return block;
}

/// The answer to a line with "meet": the search's outcome after the id, or the error of its
/// request or why nothing meets (at "meet"). The line's values are read as reals.
std::string AnswerMeet(const LineRequest& request, const ResponseBands& bands,
                       const std::optional<Json>& id, const BatchDefaults& defaults) {
  MeetInputs inputs{request.texts,        request.coefs,          bands,
                    request.requirements, request.pipeline.clock, std::nullopt};
  if (const Expected<OutputChoice> output = ReadOutputChoice(request.output)) {
    inputs.interp = output.value().interp;
  }
  if (defaults.liberty != nullptr) inputs.timing = defaults.liberty->timing;
  std::istringstream no_input;  // standard input holds the batch itself
  Expected<MeetRequest> meet = ReadMeetRequest(inputs, no_input);
  if (!meet) {
    std::string place = meet.error().place;
    std::replace(place.begin(), place.end(), '-', '_');
    return ErrorJson(meet.error().message, place, id);
  }
  const MeetOutcome outcome = Meet(*meet);
  if (!outcome.chosen) return ErrorJson(FailureLine(outcome, meet->goals), kMeetKey, id);
  Json answer = Json::object();
  if (id) answer["id"] = *id;
  const Json outcome_json = OutcomeJson(outcome);
  for (const auto& [key, value] : outcome_json.items()) answer[key] = value;
  return JsonLine(answer);
}

/// The answer to a line that is a JSON object. What reading its coefficient file assumed is
/// said in "notes", of its result or of a later error.
std::string AnswerObject(const Json& json, const std::optional<Json>& id,
                         const BatchDefaults& defaults) {
  LineRequest request;
  if (std::optional<LineFault> fault = ReadRequest(json, defaults, request)) {
    return ErrorJson(fault->message, fault->key, id);
  }
  Expected<OutputChoice> output = ReadOutputChoice(request.output);
  if (!output) {
    std::replace(output.error().place.begin(), output.error().place.end(), '-', '_');
    return ErrorJson(output.error().message, output.error().place, id);
  }
  const Expected<ResponseBands> read_bands =
      ReadBands(request.stopbands, request.passbands,
                request.texts[static_cast<size_t>(Field::kFs)], output->interp);
  if (!read_bands) return ErrorJson(read_bands.error().message, read_bands.error().place, id);
  const ResponseBands& bands = read_bands.value();
  if (request.meet) return AnswerMeet(request, bands, id, defaults);
  std::istringstream no_input;  // standard input holds the batch itself
  Expected<ResolvedCoefs> coefs = ResolveWithReference(request.coefs, no_input, !bands.empty());
  if (!coefs) {
    return ErrorJson(coefs.error().message, coefs.error().place, id);
  }
  ResolvedCoefs& resolved = coefs.value();
  const std::vector<std::string>& notes = resolved.integers.notes;

  const Expected<BlockChoice> block = ReadLineBlock(request);
  if (!block) return ErrorJson(block.error().message, block.error().place, id, notes);
  const LibraryFigures* liberty = defaults.liberty;
  const Expected<Pipelining> pipelining = ReadPipelining(
      request.pipeline, liberty != nullptr && liberty->timing ? &*liberty->timing : nullptr);
  if (!pipelining) {
    return ErrorJson(pipelining.error().message, pipelining.error().place, id, notes);
  }
  Expected<InputValues> values = ReadValues(request.texts, std::move(resolved.integers.taps));
  if (!values) return ErrorJson(values.error().message, values.error().place, id, notes);
  output->ApplyTo(values.value().filter);
  const Expected<std::vector<EstimateResult>> estimate =
      EstimateValues(*values, std::span(&request.form, 1), *block, *pipelining);
  if (!estimate) {
    std::string place = estimate.error().place;
    std::replace(place.begin(), place.end(), '-', '_');
    return ErrorJson(estimate.error().message, place, id, notes);
  }
  const EstimateResult& result = estimate.value().front();
  if (request.structure) {
    if (std::optional<std::string> refusal = StructureRefusal(result.trace)) {
      return ErrorJson(*refusal, kStructureKey, id, notes);
    }
  }
  std::optional<EstimateResponse> response;
  if (!bands.empty()) {
    response = MeasureResponse(result.trace.params.coefs, std::move(resolved.reference),
                               resolved.integers.scale.value_or(1.0), bands);
  }
  return ResultJson(result, {id, resolved.integers.scale, std::nullopt, request.structure,
                             response ? &response->figures : nullptr, defaults.liberty, &notes});
}

/// The answer to a line that is a JSON object; one that runs out of memory still echoes the
/// line's id.
std::string AnswerObjectInMemory(const Json& json, const BatchDefaults& defaults) {
  // The id is copied outside the try block so that the handler can use it. If that copy, or
  // building the error object, itself runs out of memory, AnswerLineInMemory catches it and
  // answers without an id.
  std::optional<Json> id;
  if (json.contains("id")) id = json["id"];
  try {
    return AnswerObject(json, id, defaults);
  } catch (const std::bad_alloc&) {
    return ErrorJson(kOutOfMemory, std::nullopt, id);
  }
}

/// A line's answer, and whether the line leaves the input range at its default.
struct LineAnswer {
  std::string text;
  bool default_range = false;
};

// Giving just one end of the range is enough to make this false: a line with "min" alone does not
// count as leaving the range at its default.
bool LeavesRangeDefault(const Json& json, const BatchDefaults& defaults) {
  const std::string_view min = InfoOf(Field::kMin).key;
  const std::string_view max = InfoOf(Field::kMax).key;
  return !defaults.range_given && !json.contains(min) && !json.contains(max);
}

// The early error returns leave `default_range` false, so a line that is no object does not set
// off the warning. An object can, even when its answer is an error.
LineAnswer AnswerLine(std::string_view line, const BatchDefaults& defaults) {
  // Checked before parsing: copying and printing an id nested without bound would overflow the
  // stack.
  if (NestsDeeperThan(line, kMaxBatchDepth)) {
    return {ErrorJson(
        "line nests arrays and objects deeper than " + std::to_string(kMaxBatchDepth) + " levels",
        std::nullopt)};
  }
  // The last argument turns parse exceptions off; bad JSON gives a discarded value, which the next
  // line tests for.
  const Json json = Json::parse(line.begin(), line.end(), nullptr, false);
  if (json.is_discarded()) return {ErrorJson("line is not valid JSON", std::nullopt)};
  if (!json.is_object()) return {ErrorJson("line is not a JSON object", std::nullopt)};
  return {AnswerObjectInMemory(json, defaults), LeavesRangeDefault(json, defaults)};
}

// The outer net for memory: it covers the parse and whatever escapes the inner handler, where no
// id is at hand.
LineAnswer AnswerLineInMemory(std::string_view line, const BatchDefaults& defaults) {
  try {
    return AnswerLine(line, defaults);
  } catch (const std::bad_alloc&) {
    return {ErrorJson(kOutOfMemory, std::nullopt)};
  }
}

// kEnd is listed to complete the switch; RunBatch leaves its loop before passing it on.
LineAnswer Answer(LineRead read, std::string_view line, const BatchDefaults& defaults) {
  switch (read) {
    case LineRead::kLine:
      return AnswerLineInMemory(line, defaults);
    case LineRead::kTooLong:
      return {ErrorJson(kLineTooLong, std::nullopt)};
    case LineRead::kNoMemory:
    case LineRead::kEnd:
      break;
  }
  return {ErrorJson(kOutOfMemory, std::nullopt)};
}

/// The one warning of a batch whose line `number` is the first to take the default range.
std::string DefaultRangeWarning(size_t number, const FieldTexts& texts) {
  return "ventaric-cli: warning: line " + std::to_string(number) +
         " and later lines without \"min\" or \"max\" take the default input range " +
         texts[static_cast<size_t>(Field::kMin)] + " to " +
         texts[static_cast<size_t>(Field::kMax)] +
         "; give --min and --max, or \"min\" and \"max\" on every line";
}

}  // namespace

// The form, the range flag and the cell figures keep their member defaults: direct, not given and
// null.
BatchDefaults WindowDefaults() {
  BatchDefaults defaults{DefaultTexts(), {}, {}};
  defaults.coefs.text = defaults.texts[static_cast<size_t>(Field::kCoefs)];
  return defaults;
}

// Drops the `default_range` flag, so a caller answering single lines gets no warning about the
// range.
std::string BatchLine(std::string_view line, const BatchDefaults& defaults) {
  return AnswerLineInMemory(line, defaults).text;
}

// Every line read counts in `number`, also blank and overlong ones, so the warning names the true
// line. A blank line is answered too, as invalid JSON, which keeps answers and lines in step.
bool RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
              const BatchDefaults& defaults) {
  std::string line;
  bool warned = false;
  size_t number = 0;
  for (LineRead read; (read = ReadBatchLine(in, line, kMaxBatchLineBytes)) != LineRead::kEnd;) {
    ++number;
    const LineAnswer answer = Answer(read, line, defaults);
    if (answer.default_range && !warned) {
      err << DefaultRangeWarning(number, defaults.texts) << '\n' << std::flush;
      warned = true;
    }
    out << answer.text << '\n' << std::flush;
    // Tested after the flush, when a failed write of this answer has shown up in the stream's
    // state.
    if (!out) return false;
  }
  return true;
}

}  // namespace ventaric
