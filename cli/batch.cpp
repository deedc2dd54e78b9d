#include "cli/batch.h"

#include <istream>
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <variant>

#include "cli/batch_line_reader.h"
#include "cli/estimate.h"
#include "cli/field_message.h"
#include "cli/output.h"
#include "syntax/read_inputs.h"

namespace ventaric {
namespace {

// The key with which a line asks for the structure report.
constexpr std::string_view kStructureKey = "structure";
constexpr std::string_view kOutOfMemory = "not enough memory to answer this line";
constexpr std::string_view kLineTooLong = "line is longer than 16 MiB";

const FieldInfo* FindField(std::string_view key) {
  for (const FieldInfo& info : kFields) {
    if (info.key == key) return &info;
  }
  return nullptr;
}

std::string AnswerLine(std::string_view line) {
  const nlohmann::json json = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
  if (json.is_discarded()) return ErrorJson("line is not valid JSON", std::nullopt);
  if (!json.is_object()) return ErrorJson("line is not a JSON object", std::nullopt);

  FieldTexts texts = DefaultTexts();
  bool structure = false;
  for (const auto& [key, value] : json.items()) {
    if (key == kStructureKey) {
      if (!value.is_boolean()) return ErrorJson("value is not true or false", key);
      structure = value.get<bool>();
      continue;
    }
    const FieldInfo* info = FindField(key);
    if (info == nullptr) return ErrorJson("unknown key " + Quote(key), key);
    if (!value.is_string()) return ErrorJson("value is not a string", key);
    texts[static_cast<size_t>(info->field)] = value.get<std::string>();
  }

  const std::variant<EstimateResult, EstimateError> estimate = Estimate(texts);
  if (const auto* error = std::get_if<EstimateError>(&estimate)) {
    return ErrorJson(error->message, InfoOf(error->field).key);
  }
  return ResultJson(std::get<EstimateResult>(estimate), structure);
}

std::string Answer(LineRead read, std::string_view line) {
  switch (read) {
    case LineRead::kLine:
      return BatchLine(line);
    case LineRead::kTooLong:
      return ErrorJson(kLineTooLong, std::nullopt);
    case LineRead::kNoMemory:
    case LineRead::kEnd:
      break;
  }
  return ErrorJson(kOutOfMemory, std::nullopt);
}

}  // namespace

std::string BatchLine(std::string_view line) {
  try {
    return AnswerLine(line);
  } catch (const std::bad_alloc&) {
    return ErrorJson(kOutOfMemory, std::nullopt);
  }
}

bool RunBatch(std::istream& in, std::ostream& out) {
  std::string line;
  for (LineRead read; (read = ReadBatchLine(in, line, kMaxBatchLineBytes)) != LineRead::kEnd;) {
    out << Answer(read, line) << '\n' << std::flush;
    if (!out) return false;
  }
  return true;
}

}  // namespace ventaric
