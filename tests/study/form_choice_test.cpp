#include "study/form_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace ventaric {
namespace {

TEST(ReadForms, NamesOneFormOrBothInTheTablesOrder) {
  struct Row {
    std::string_view text;
    std::optional<std::vector<FilterForm>> forms;
  };
  const Row rows[] = {
      {"direct", std::vector{FilterForm::kDirect}},
      {"transposed", std::vector{FilterForm::kTransposed}},
      {"both", std::vector{FilterForm::kDirect, FilterForm::kTransposed}},
      {"folded", std::vector{FilterForm::kFolded}},
      {"all", std::vector{FilterForm::kDirect, FilterForm::kTransposed, FilterForm::kFolded}},
      {"Direct", std::nullopt},
      {"transpose", std::nullopt},
      {"both ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ReadForms(row.text), row.forms) << row.text;
}

TEST(ReadForms, EveryChoiceThatTheMessageListsReads) {
  for (const std::string_view name : {"direct", "transposed", "folded", "all"}) {
    EXPECT_NE(kFormChoices.find(name), std::string_view::npos) << name;
    EXPECT_TRUE(ReadForms(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace ventaric
