#include "estimate/form_table.h"

#include <algorithm>
#include <array>

#include "estimate/direct_form.h"
#include "estimate/direct_interpolator.h"
#include "estimate/folded_form.h"
#include "estimate/transposed_form.h"

namespace ventaric {

namespace {

constexpr std::array kForms = {
    FormEntry{FilterForm::kDirect, "direct", "", "",
              [](const AdderPlan& plan, const InputWord& word, int64_t decim, const BlockChoice&) {
                return DirectFormGraph(plan, word, decim);
              },
              [](const AdderPlan& plan, const InputWord& word, int64_t interp, const BlockChoice&) {
                return DirectInterpolatorGraph(plan, word, interp);
              },
              false, SumRules::kDocumented},
    FormEntry{FilterForm::kTransposed, "transposed", "Transposed form",
              "Transposed form: one multiplier block on x, a chain of adders and partial-sum "
              "registers.",
              &TransposedFormGraph, &TransposedInterpolatorGraph, true, SumRules::kExact},
    FormEntry{FilterForm::kFolded, "folded", "Folded form",
              "Folded form: a delay line of x, a pre-adder per pair of mirrored taps, the "
              "products of the pre-added samples.",
              [](const AdderPlan& plan, const InputWord& word, int64_t decim, const BlockChoice&) {
                return FoldedFormGraph(plan, word, decim);
              },
              [](const AdderPlan& plan, const InputWord& word, int64_t interp, const BlockChoice&) {
                return FoldedInterpolatorGraph(plan, word, interp);
              },
              false, SumRules::kExact},
    FormEntry{FilterForm::kTransposedFullRate, "transposed-full-rate",
              "Transposed form at the input rate",
              "Transposed form at the input rate: one multiplier block on x, a chain of adders and "
              "partial-sum registers, every cell working every sample.",
              &TransposedFullRateGraph, &TransposedInterpolatorGraph, true, SumRules::kExact,
              false},
};

}  // namespace

std::span<const FormEntry> FormTable() { return kForms; }

const FormEntry& FormOf(FilterForm form) {
  return *std::find_if(kForms.begin(), kForms.end(),
                       [form](const FormEntry& entry) { return entry.form == form; });
}

std::optional<FilterForm> FormNamed(std::string_view name) {
  for (const FormEntry& entry : kForms) {
    if (name == entry.name) return entry.form;
  }
  return std::nullopt;
}

}  // namespace ventaric
