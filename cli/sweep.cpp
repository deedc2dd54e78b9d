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

std::vector<SweepRow> Sweep(const CoefItems& items, FieldTexts texts, BitsRange range) {
  std::vector<SweepRow> rows;
  for (int bits = range.first; bits <= range.last; ++bits) {
    SweepRow& row = rows.emplace_back(SweepRow{bits, 0.0, std::nullopt, {}});
    const Quantization q{Quantization::Kind::kBits, bits, 1.0};
    std::variant<IntegerCoefs, FileError> integers = ToIntegers(items, q);
    if (const auto* error = std::get_if<FileError>(&integers)) {
      row.fault = error->message;
      continue;
    }
    IntegerCoefs& coefs = std::get<IntegerCoefs>(integers);
    row.scale = *coefs.scale;
    texts[static_cast<size_t>(Field::kCoefs)] = std::move(coefs.text);
    std::variant<EstimateResult, EstimateError> estimate = Estimate(texts);
    if (auto* result = std::get_if<EstimateResult>(&estimate)) {
      row.result = std::move(*result);
    } else {
      row.fault = std::get<EstimateError>(estimate).message;
    }
  }
  return rows;
}

const SweepRow* FirstEstimated(const std::vector<SweepRow>& rows) {
  for (const SweepRow& row : rows) {
    if (row.result) return &row;
  }
  return nullptr;
}

std::string SweepTable(const std::vector<SweepRow>& rows) {
  const std::vector<std::string> head = {"bits", "INV", "HA", "FA", "FF", "area/sqmm", "power/uW"};
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> faults;  // by row, after the columns' widths are known
  for (const SweepRow& row : rows) {
    faults.push_back(row.fault);
    if (!row.result) {
      cells.push_back({std::to_string(row.bits), "", "", "", "", "", ""});
      continue;
    }
    const CellCounts& counts = row.result->tallies.area_cnt;
    cells.push_back({std::to_string(row.bits), std::to_string(counts[kInv]),
                     std::to_string(counts[kHa]), std::to_string(counts[kFa]),
                     std::to_string(counts[kFf]), row.result->area, row.result->power});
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
  for (size_t i = 0; i < cells.size(); ++i) {
    if (faults[i].empty()) {
      add(cells[i]);
    } else {
      table += PadLeft(cells[i][0], widths[0]) + "  failed: " + faults[i] + '\n';
    }
  }
  return table;
}

}  // namespace ventaric
