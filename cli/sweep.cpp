#include "cli/sweep.h"

#include <algorithm>

#include "cli/quantize.h"
#include "cli/quantize_setting.h"

namespace ventaric {
namespace {

std::string PadLeft(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

}  // namespace

std::optional<BitsRange> ReadBitsRange(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<int> first = ReadBits(text.substr(0, colon));
  const std::optional<int> last = ReadBits(text.substr(colon + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return BitsRange{*first, *last};
}

std::variant<std::vector<SweepRow>, std::string> Sweep(const CoefItems& items, FieldTexts texts,
                                                       BitsRange range) {
  std::vector<SweepRow> rows;
  for (int bits = range.first; bits <= range.last; ++bits) {
    const std::string at = "at " + std::to_string(bits) + " bits: ";
    const Quantization q{Quantization::Kind::kBits, bits, 1.0};
    std::variant<IntegerCoefs, FileError> integers = ToIntegers(items, q);
    if (const auto* error = std::get_if<FileError>(&integers)) return at + error->message;
    IntegerCoefs& coefs = std::get<IntegerCoefs>(integers);
    texts[static_cast<size_t>(Field::kCoefs)] = std::move(coefs.text);
    std::variant<EstimateResult, EstimateError> estimate = Estimate(texts);
    if (const auto* error = std::get_if<EstimateError>(&estimate)) return at + error->message;
    rows.push_back({bits, *coefs.scale, std::get<EstimateResult>(std::move(estimate))});
  }
  return rows;
}

std::string SweepTable(const std::vector<SweepRow>& rows) {
  const std::vector<std::string> head = {"bits", "INV", "HA", "FA", "FF", "area/sqmm", "power/uW"};
  std::vector<std::vector<std::string>> cells;
  for (const SweepRow& row : rows) {
    const CellCounts& counts = row.result.tallies.area_cnt;
    cells.push_back({std::to_string(row.bits), std::to_string(counts[kInv]),
                     std::to_string(counts[kHa]), std::to_string(counts[kFa]),
                     std::to_string(counts[kFf]), row.result.area, row.result.power});
  }
  std::vector<size_t> widths(head.size());
  for (size_t k = 0; k < head.size(); ++k) {
    widths[k] = head[k].size();
    for (const auto& line : cells) widths[k] = std::max(widths[k], line[k].size());
  }
  std::string table;
  const auto add = [&](const std::vector<std::string>& line) {
    for (size_t k = 0; k < line.size(); ++k) {
      table += (k > 0 ? "  " : "") + PadLeft(line[k], widths[k]);
    }
    table += '\n';
  };
  add(head);
  for (const auto& line : cells) add(line);
  return table;
}

}  // namespace ventaric
