#include "study/estimate_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "tests/fixtures/literature_filters.h"
#include "tests/study/field_texts.h"

namespace ventaric {
namespace {

using testing::Texts;
using testing::WideTexts;

std::string CoefsText(const std::vector<int64_t>& coefs) {
  std::string text;
  for (const int64_t c : coefs) text += (text.empty() ? "" : ",") + std::to_string(c);
  return text;
}

std::vector<FilterForm> AllForms() {
  std::vector<FilterForm> forms;
  for (const FormEntry& entry : FormTable()) forms.push_back(entry.form);
  return forms;
}

void ExpectSameResult(const EstimateResult& got, const EstimateResult& expected) {
  EXPECT_EQ(got.tallies, expected.tallies);
  EXPECT_EQ(got.area, expected.area);
  EXPECT_EQ(got.power, expected.power);
  EXPECT_EQ(got.area_sqmm, expected.area_sqmm);
  EXPECT_EQ(got.power_uw, expected.power_uw);
  EXPECT_EQ(got.trace.form(), expected.trace.form());
  EXPECT_EQ(got.trace.graph, expected.trace.graph);
}

EstimateResult Estimated(const FieldTexts& texts, FilterForm form) {
  Expected<EstimateResult> result = Estimate(texts, form);
  if (!result) {
    ADD_FAILURE() << result.error().message;
    return {};
  }
  return std::move(result).value();
}

TEST(EstimateTexts, EstimatesTheDefaultBoxesAsTheWindowShowsThem) {
  const EstimateResult result = Estimated(Texts(), FilterForm::kDirect);
  EXPECT_EQ(result.tallies.area_cnt, (CellCounts{11, 11, 13, 12}));
  EXPECT_EQ(result.tallies.power_cnt, (CellCounts{11, 11, 13, 13}));
  EXPECT_EQ(result.trace.params.decim, 2);
  EXPECT_EQ(result.trace.params.coefs,
            (std::vector<int64_t>{3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3}));
  EXPECT_FALSE(result.area.empty());
  EXPECT_GT(result.area_sqmm, 0);
  EXPECT_GT(result.power_uw, 0);
}

// Every form estimated from one plan gives what estimating that form alone gives, in the order
// asked for, whether the forms come as texts or as values.
TEST(EstimateTexts, SeveralFormsGiveTheSingleFormEstimatesInTheOrderAsked) {
  std::vector<FieldTexts> cases = {Texts(), WideTexts("-32,0,223,0,-897,0,4034,6656*")};
  const std::vector<std::vector<int64_t>> literature = testing::LiteratureFilters();
  for (size_t k = 0; k < literature.size(); k += 23)
    cases.push_back(WideTexts(CoefsText(literature[k])));
  cases.push_back(Texts({{Field::kCoefs, "7,-5,0,12"},
                         {Field::kMin, "-7"},
                         {Field::kMax, "100"},
                         {Field::kAdd, "1000"},
                         {Field::kGain, "1"},
                         {Field::kDecim, "4"}}));
  std::vector<FilterForm> forms = AllForms();
  ASSERT_GE(forms.size(), 2U);
  const std::vector<FilterForm> reversed(forms.rbegin(), forms.rend());
  for (const FieldTexts& texts : cases) {
    SCOPED_TRACE(texts[0]);
    for (const std::vector<FilterForm>& order : {forms, reversed}) {
      const auto estimated = EstimateForms(texts, order);
      ASSERT_TRUE(estimated.has_value());
      const auto& results = estimated.value();
      ASSERT_EQ(results.size(), order.size());
      const auto values = ReadValues(texts).value();
      const auto typed = EstimateValues(values, order);
      ASSERT_TRUE(typed.has_value());
      for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(FormName(order[k]));
        if (!results[k].estimated()) {  // a folded form of a filter that is not symmetric
          const Expected<EstimateResult> refused = Estimate(texts, order[k]);
          ASSERT_FALSE(refused.has_value());
          EXPECT_EQ(refused.error().message, results[k].refusal);
          EXPECT_EQ(typed.value()[k].refusal, results[k].refusal);
          continue;
        }
        const EstimateResult alone = Estimated(texts, order[k]);
        ExpectSameResult(results[k], alone);
        ExpectSameResult(typed.value()[k], alone);
      }
    }
  }
}

TEST(EstimateTexts, TheFormsDifferWhereTheirArchitecturesDo) {
  const FieldTexts texts = WideTexts("-32,0,223,0,-897,0,4034,6656*");
  const EstimateResult direct = Estimated(texts, FilterForm::kDirect);
  const EstimateResult transposed = Estimated(texts, FilterForm::kTransposed);
  EXPECT_EQ(direct.trace.form(), FilterForm::kDirect);
  EXPECT_EQ(transposed.trace.form(), FilterForm::kTransposed);
  EXPECT_EQ(direct.tallies.area_cnt, (CellCounts{80, 39, 233, 224}));
  EXPECT_NE(transposed.tallies, direct.tallies);
}

TEST(EstimateTexts, ReadValuesGivesTheTypedFields) {
  const auto read = ReadValues(Texts(
      {{Field::kCoefs, "1,2,3*"}, {Field::kMin, "-5"}, {Field::kAdd, "$10"}, {Field::kFs, "25"}}));
  ASSERT_TRUE(read.has_value());
  const InputValues& values = read.value();
  EXPECT_EQ(values.filter.coefs, (std::vector<int64_t>{1, 2, 3, 2, 1}));
  EXPECT_EQ(values.filter.in_min, -5);
  EXPECT_EQ(values.filter.in_max, 1);
  EXPECT_EQ(values.filter.add_term, 16);
  EXPECT_EQ(values.filter.dc_gain, -0.5);
  EXPECT_EQ(values.filter.decim, 2);
  EXPECT_EQ(values.cost.fs_mhz, 25.0);
}

// Taps read elsewhere (a file, a quantization) go in as integers: the coefficient text is not
// read again, and the other boxes are read and refused as ever.
TEST(EstimateTexts, ReadValuesTakesTapsReadElsewhere) {
  const FieldTexts texts = Texts({{Field::kCoefs, "not read"}, {Field::kMin, "-5"}});
  const auto read = ReadValues(texts, {7, -3, 7});
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_EQ(read.value().filter.coefs, (std::vector<int64_t>{7, -3, 7}));
  EXPECT_EQ(read.value().filter.in_min, -5);
  const auto refused = ReadValues(Texts({{Field::kDecim, "0"}}), {1});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), ReadValues(Texts({{Field::kDecim, "0"}})).error());
}

// 2^54 on a 9-bit input: the output needs 63 bits, which the direct form counts and the
// transposed form, whose sums are built exactly, refuses.
FieldTexts Sum63BitsTexts() {
  return Texts({{Field::kCoefs, "18014398509481984,7"},
                {Field::kMax, "511"},
                {Field::kGain, "0"},
                {Field::kDecim, "1"}});
}

struct ErrorRow {
  const char* what;
  FieldTexts texts;
  FilterForm form;
  Field field;
  std::string message;  // empty: only the field is checked
};

std::string KeyOf(Field field) {
  for (const FieldInfo& info : kFields) {
    if (info.field == field) return std::string(info.key);
  }
  return "";
}

// Texts that do not read, and filters that the estimate refuses, each in the field it blames;
// the first invalid field in check order is the one reported.
TEST(EstimateTexts, RefusesWithTheFieldAndTheReason) {
  constexpr FilterForm kDirect = FilterForm::kDirect;
  constexpr FilterForm kTransposed = FilterForm::kTransposed;
  std::string patterns;  // 129 coefficients of 16 signed digits each
  for (int k = 0; k < 129; ++k) patterns += (k ? "," : "") + std::to_string(0x55555555);
  std::string wide;  // 64 taps whose sum needs 64 bits on a 16-bit input
  for (int k = 0; k < 64; ++k) wide += (k ? "," : "") + std::string("4398046511103");
  const ErrorRow rows[] = {
      {"a letter in a coefficient", WideTexts("1,4O34,2"), kDirect, Field::kCoefs, ""},
      {"two invalid boxes", Texts({{Field::kMin, "x"}, {Field::kGain, "y"}}), kDirect, Field::kMin,
       ""},
      {"a real beyond the double range", Texts({{Field::kFaArea, "1e400"}}), kDirect,
       Field::kFaArea, ""},
      {"a DC term beyond 64 bits", Texts({{Field::kGain, "1e19"}}), kTransposed, Field::kGain,
       "Invalid floating point operation"},
      {"too many patterns", WideTexts(patterns), kDirect, Field::kCoefs,
       "Filter too large to estimate"},
      {"a sum of 64 bits", WideTexts(wide), kDirect, Field::kCoefs,
       "Filter too wide to estimate: a sum needs 64 bits or more"},
      {"a partial sum beyond 62 bits", Sum63BitsTexts(), kTransposed, Field::kCoefs,
       "Filter too wide for the transposed form: a partial sum needs more than 62 bits"},
      {"weights beyond 32 bits", Texts({{Field::kDecim, "1073741824"}}), kTransposed, Field::kDecim,
       "Decimation too large for the transposed form: a weighted count exceeds 2147483647"},
  };
  for (const ErrorRow& row : rows) {
    SCOPED_TRACE(row.what);
    const auto result = Estimate(row.texts, row.form);
    ASSERT_FALSE(result.has_value());
    const Error& error = result.error();
    EXPECT_EQ(error.place, KeyOf(row.field)) << error.message;
    EXPECT_FALSE(error.message.empty());
    if (!row.message.empty()) {
      EXPECT_EQ(error.message, row.message);
    }
  }
}

TEST(EstimateTexts, QuotesTheTextOfABoxThatDoesNotRead) {
  const auto result = Estimate(WideTexts("1,4O34,2"), FilterForm::kDirect);
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().message.find("4O34"), std::string::npos) << result.error().message;
}

// One form's refusal is the answer even when another form could be estimated.
TEST(EstimateTexts, SeveralFormsGiveTheFirstRefusal) {
  const FieldTexts texts = Sum63BitsTexts();
  ASSERT_TRUE(Estimate(texts, FilterForm::kDirect).has_value());
  const std::vector<FilterForm> forms = AllForms();
  const auto result = EstimateForms(texts, forms);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message,
            "Filter too wide for the transposed form: a partial sum needs more than 62 bits");
}

}  // namespace
}  // namespace ventaric
