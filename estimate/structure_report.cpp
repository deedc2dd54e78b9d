#include "estimate/structure_report.h"

#include <algorithm>
#include <bit>

#include "model/expression_name.h"

namespace ventaric {

namespace {

// Stages of a balanced tree of two-input adders over k terms.
int32_t TreeStages(size_t k) { return k < 2 ? 0 : static_cast<int32_t>(std::bit_width(k - 1)); }

int32_t TermsDepth(const std::vector<PlanTerm>& terms, const std::vector<int32_t>& depth) {
  int32_t deepest = 0;
  for (const PlanTerm& term : terms) {
    deepest = std::max(deepest, depth[static_cast<size_t>(term.source)]);
  }
  return deepest + TreeStages(terms.size());
}

AdderReport Adder(std::string name, int32_t index, int64_t value,
                  const std::vector<PlanTerm>& terms, const AdderCount& count,
                  const std::vector<int32_t>& depth) {
  AdderReport adder;
  adder.name = std::move(name);
  adder.index = index;
  adder.value = value;
  adder.terms = terms;
  adder.width = count.width;
  adder.constant = static_cast<int64_t>(0 - count.bias);
  adder.cells = count.cells;
  adder.adders = terms.empty() ? 0 : static_cast<int32_t>(terms.size() - 1);
  adder.adder_depth = TermsDepth(terms, depth);
  adder.cell_depth = count.CellDepth();
  return adder;
}

RegisterReport Registers(const EstimateTrace& trace) {
  RegisterReport registers;
  const int64_t taps = static_cast<int64_t>(trace.plan.taps.size());
  const int64_t decim = trace.params.decim;
  registers.decim = decim;
  registers.input_inverter = trace.word.signed_input;
  registers.ff = trace.registers.area_cnt[kFf];
  registers.ff_weighted = trace.registers.power_cnt[kFf];
  if (trace.word.in_width == 0 || taps == 0) return registers;
  registers.word_width = trace.word.in_width;
  registers.delay_words = decim == 1 ? taps - 1 : taps;
  registers.decimator_words = decim - 1;
  return registers;
}

Tallies Totals(const std::vector<AdderReport>& adders, const Tallies& registers) {
  Tallies totals = registers;
  for (const AdderReport& adder : adders) {
    for (const size_t kind : {size_t{kInv}, size_t{kHa}, size_t{kFa}}) {
      totals.area_cnt[kind] = AddWrapping(totals.area_cnt[kind], adder.cells[kind]);
      totals.power_cnt[kind] = AddWrapping(totals.power_cnt[kind], adder.cells[kind]);
    }
  }
  return totals;
}

}  // namespace

StructureReport MakeStructureReport(const EstimateTrace& trace, const CellTiming* timing) {
  const AdderPlan& plan = trace.plan;
  // The estimate counts cells only; counting the plan again keeps how deep every bit is.
  const AdderCounts counts = CountAdders(plan, trace.word, trace.registers, true, timing);
  StructureReport report;
  report.taps = plan.taps;
  report.word = trace.word;
  // Adder depth of every expression so far: taps are register outputs.
  std::vector<int32_t> depth(plan.taps.size(), 0);
  for (size_t i = 0; i < plan.subexpressions.size(); ++i) {
    const PlanSubexpression& s = plan.subexpressions[i];
    const auto index = static_cast<int32_t>(plan.taps.size() + i);
    report.adders.push_back(
        Adder(AdderName(index), index, s.value, s.terms, counts.subexpressions[i], depth));
    depth.push_back(report.adders.back().adder_depth);
  }
  report.adders.push_back(Adder(AdderName(-1), -1, 1, plan.output_terms, counts.output, depth));
  report.registers = Registers(trace);
  report.totals = Totals(report.adders, trace.registers);
  for (const AdderReport& adder : report.adders) report.adder_count += adder.adders;
  report.adder_depth = report.adders.back().adder_depth;
  report.cell_depth = report.adders.back().cell_depth;
  if (timing != nullptr) report.critical_path = PathOf(counts, *timing);
  return report;
}

std::string DigitsText(const DigitString& codes) {
  if (codes.size() == 0) return "0";
  std::vector<std::string> digits;
  ForEachDigit(codes, [&digits](size_t, Digit digit) {
    digits.push_back((digit.negative ? "-2^" : "+2^") + std::to_string(digit.position));
  });
  std::string text;
  for (size_t i = digits.size(); i-- > 0;) text += digits[i] + (i > 0 ? " " : "");
  return text;
}

}  // namespace ventaric
