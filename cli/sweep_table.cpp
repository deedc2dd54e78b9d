#include "cli/sweep_table.h"

#include <algorithm>
#include <cmath>

#include "cli/response_output.h"
#include "estimate/critical_path.h"
#include "model/padding.h"
#include "report/rounding_report.h"

namespace ventaric {

namespace {

using TableLine = std::vector<std::string>;

/// The heads of the figures' columns: "atten/dB" and "ripple/dB", numbered when a kind has
/// several bands, then "qerr/dB".
TableLine FigureHeads(const ResponseFigures& figures) {
  TableLine heads;
  const auto add = [&heads](const std::string& name, size_t count) {
    for (size_t k = 0; k < count; ++k) {
      heads.push_back(name + (count > 1 ? std::to_string(k + 1) : "") + "/dB");
    }
  };
  add("atten", figures.stopbands.size());
  add("ripple", figures.passbands.size());
  heads.push_back("qerr/dB");
  return heads;
}

/// The figures of a row: the integer filter's, or with `reference` the real-valued filter's
/// (which has no quantization error).
TableLine FigureCells(const ResponseFigures& figures, bool reference) {
  TableLine cells;
  for (const auto* kind : {&figures.stopbands, &figures.passbands}) {
    for (const BandFigure& band : *kind) {
      cells.push_back(DecibelText(reference ? band.reference_db.value_or(NAN) : band.db));
    }
  }
  cells.push_back(reference ? "" : DecibelText(figures.quantization_error_db.value_or(NAN)));
  return cells;
}

TableLine RowCells(const SweepRow& row, const CellTiming* timing) {
  TableLine cells = {std::to_string(row.bits), "", "", "", "", "", ""};
  if (!row.result) return cells;
  const CellCounts& counts = row.result->tallies.area_cnt;
  cells = {std::to_string(row.bits),
           std::to_string(counts[kInv]),
           std::to_string(counts[kHa]),
           std::to_string(counts[kFa]),
           std::to_string(counts[kFf]),
           row.result->area,
           row.result->power};
  if (const std::optional<RoundingSummary> rounding = RoundingOf(row.result->trace)) {
    cells.push_back(ThreeDigits(rounding->error.max_lsb));
    cells.push_back(ThreeDigits(rounding->error.snr_db));
  }
  if (timing != nullptr) {
    const CriticalPath path = CriticalPathOf(row.result->trace, *timing);
    cells.push_back(NanosecondsText(path.PeriodS()));
    cells.push_back(MegahertzText(path.MaxRateHz()));
  }
  if (row.response) {
    const TableLine figures = FigureCells(*row.response, false);
    cells.insert(cells.end(), figures.begin(), figures.end());
  }
  return cells;
}

std::string Aligned(const std::vector<TableLine>& lines, const std::vector<std::string>& faults) {
  std::vector<size_t> widths(lines.front().size());
  for (const TableLine& line : lines) {
    for (size_t k = 0; k < line.size(); ++k) widths[k] = std::max(widths[k], line[k].size());
  }
  std::string table;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!faults[i].empty()) {
      table += PadLeft(lines[i][0], widths[0]) + "  failed: " + faults[i] + '\n';
      continue;
    }
    std::string line;
    for (size_t k = 0; k < lines[i].size(); ++k) {
      line += (k > 0 ? "  " : "") + PadLeft(lines[i][k], widths[k]);
    }
    table += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
  }
  return table;
}

}  // namespace

std::string SweepTable(const std::vector<SweepRow>& rows, const CellTiming* timing) {
  std::vector<TableLine> lines = {{"bits", "INV", "HA", "FA", "FF", "area/sqmm", "power/uW"}};
  const TableLine blank(timing != nullptr ? 2 : 0, "");
  if (timing != nullptr) {
    lines.front().push_back("period/ns");
    lines.front().push_back("fmax/MHz");
  }
  std::vector<std::string> faults = {""};  // by line, after the columns' widths are known
  const SweepRow* first = FirstEstimated(rows);
  const bool rounded = first != nullptr && RoundingOf(first->result->trace).has_value();
  if (rounded) {
    lines.front().insert(lines.front().begin() + 7, {"maxerr/LSB", "SNR/dB"});
  }
  const ResponseFigures* figures =
      first != nullptr && first->response ? &*first->response : nullptr;
  if (figures != nullptr) {
    const TableLine heads = FigureHeads(*figures);
    lines.front().insert(lines.front().end(), heads.begin(), heads.end());
  }
  for (const SweepRow& row : rows) {
    lines.push_back(RowCells(row, timing));
    faults.push_back(row.fault);
  }
  if (figures != nullptr) {
    TableLine real = {"real", "", "", "", "", "", ""};
    if (rounded) real.insert(real.end(), {"", ""});
    real.insert(real.end(), blank.begin(), blank.end());
    const TableLine cells = FigureCells(*figures, true);
    real.insert(real.end(), cells.begin(), cells.end());
    lines.push_back(real);
    faults.emplace_back();
  }
  return Aligned(lines, faults);
}

}  // namespace ventaric
