#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "liberty/liberty_file.h"
#include "liberty/liberty_parser.h"
#include "tests/liberty/mini_library.h"
#include "tests/syntax/locale_fixture.h"

namespace ventaric {
namespace {

TEST(LibertyReader, ReadsGroupsAttributesAndContinuedLines) {
  const auto parsed = ParseLibertyText(
      "library (lib) {\n"
      "  /* units */ capacitive_load_unit (1,pf);\n"
      "  cell (X) { area : 16; pin (A) { function : \"(!A)\"; } }\n"
      "  values ( \\\n    \"1, 2\", \\\n    \"3, 4\");\n"
      "}\n");
  ASSERT_TRUE(std::holds_alternative<LibertyGroup>(parsed));
  const LibertyGroup& library = std::get<LibertyGroup>(parsed);
  EXPECT_EQ(library.Name(), "lib");
  const LibertyAttribute* unit = library.Find("capacitive_load_unit");
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->complex);
  EXPECT_EQ(unit->values, (std::vector<std::string>{"1", "pf"}));
  EXPECT_EQ(unit->line, 2);
  const LibertyGroup* cell = library.FindGroup("cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->line, 3);
  EXPECT_EQ(cell->Find("area")->values.front(), "16");
  EXPECT_EQ(cell->FindGroup("pin")->Find("function")->values.front(), "(!A)");
  EXPECT_EQ(library.Find("values")->values, (std::vector<std::string>{"1, 2", "3, 4"}));
}

struct MalformedCase {
  const char* name;
  std::string text;
  std::string message;  // the whole one-line fault for the file "t.lib"
};

template <size_t N>
void ExpectFaults(const MalformedCase (&cases)[N]) {
  for (const MalformedCase& c : cases) {
    const auto figures = LibertyTextFigures(c.text, "t.lib", {});
    ASSERT_TRUE(std::holds_alternative<std::string>(figures)) << c.name;
    EXPECT_EQ(std::get<std::string>(figures), c.message) << c.name;
  }
}

TEST(LibertyReader, RefusesMalformedTextWithFileLineAndWhatWasExpected) {
  const MalformedCase cases[] = {
      {"empty", "", "t.lib:1: expected \"library\", found the end of the file"},
      {"missing semicolon", "library (l) {\n  area : 1\n}\n",
       "t.lib:3: expected \";\" after the value of \"area\", found \"}\""},
      {"unclosed group", "library (l) {\n  cell (c) {\n",
       "t.lib:3: expected \"}\" to close \"cell\" of line 2, found the end of the file"},
      {"unterminated comment", "library (l) {\n/* open\n}\n",
       "t.lib:2: expected \"*/\" to end the comment that starts here"},
      {"unterminated string", "library (l) {\n  a : \"x;\n}\n",
       "t.lib:2: expected \"\\\"\" to end the string that starts here"},
      {"long name", "library (l) {\n  " + std::string(50, 'a') + " 1;\n}\n",
       "t.lib:2: expected \":\" or \"(\" after \"" + std::string(40, 'a') + "...\", found \"1\""},
      {"stray character", "library (l) {\n  a : 1;\n  @\n}\n",
       "t.lib:3: unexpected character \"@\""},
      {"text after the library", "library (l) { }\ncell (c) { }\n",
       "t.lib:2: expected the end of the file after the library group, found \"cell\""},
      {"value list", "library (l) {\n  index_1 (\"1\" \"2\");\n}\n",
       "t.lib:2: expected \",\" or \")\" in the list of \"index_1\", found a string"},
      {"nesting",
       "library (l) {" + std::string(40, ' ') +
           [] {
             std::string deep;
             for (int i = 0; i < 40; ++i) deep += "g () {";
             return deep;
           }(),
       "t.lib:1: expected groups nested at most 32 deep"},
  };
  ExpectFaults(cases);
}

TEST(LibertyReader, RefusesLibrariesThatCannotGiveFigures) {
  const std::string mini = testing::MiniLibrary();
  auto replaced = [&mini](const std::string& from, const std::string& to) {
    std::string text = mini;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const MalformedCase cases[] = {
      {"capacitance unit", replaced("(1,ff)", "(1,uf)"),
       "t.lib:3: expected capacitive_load_unit (number, ff or pf)"},
      {"no voltage unit", replaced("voltage_unit : \"1V\";", ""),
       "t.lib:2: expected the library to declare voltage_unit"},
      {"leakage unit", replaced("\"1nW\"", "\"1 nanowatt\""),
       "t.lib:5: expected leakage_power_unit as a number and W, mW, uW ... (\"1nW\")"},
      {"area", replaced("area : 2;", "area : two;"),
       "t.lib:20: expected area of cell INVA as a number"},
      {"table shape", replaced("values (\"1, 4, 9\")", "values (\"1, 4\")"),
       "t.lib:25: expected 1 x 3 values in rise_power as its indexes give, found 1 x 2"},
      {"function", replaced("\"A'\"", "\"A +\""),
       "t.lib:23: cell INVA: expected a pin name, 0, 1, \"!\" or \"(\" at character 4 of the "
       "function \"A +\""},
      {"unknown pin", replaced("\"A^B^CI\"", "\"A^B^C\""),
       "t.lib:53: cell FA1: expected a pin of the cell (\"C\" is none) at character 5 of the "
       "function \"A^B^C\""},
      {"no full adder", replaced("\"A^B^CI\"", "\"A^B\""),
       "t.lib: expected a cell that is a full adder for FA, found none"},
      {"missing table", replaced("fall_power (scalar) { values (\"9\"); }", ""),
       "t.lib:95: expected rise_power and fall_power (or power) in the internal_power of cell "
       "DFF1 pin Q"},
      {"overflow", replaced("nom_voltage : 1.0;", "nom_voltage : 1e200;"),
       "t.lib:19: expected figures of cell INVA within the range of a double"},
      {"missing capacitance",
       replaced("pin (CI) { direction : input; capacitance : 4; }",
                "pin (CI) { direction : input; }"),
       "t.lib:52: expected capacitance in cell FA1 pin CI"},
  };
  ExpectFaults(cases);
}

TEST(LibertyReader, NamesAFileThatIsNotThere) {
  const auto figures = LibertyCellFigures("/nonexistent/x.lib", {});
  ASSERT_TRUE(std::holds_alternative<std::string>(figures));
  EXPECT_EQ(std::get<std::string>(figures), "/nonexistent/x.lib: no such file");
}

class LibertyLocaleTest : public LocaleTest {};

TEST_P(LibertyLocaleTest, ReadsNumbersWhateverTheLocale) {
  const auto figures = LibertyTextFigures(testing::MiniLibrary(), "t.lib", {});
  ASSERT_TRUE(std::holds_alternative<LibraryFigures>(figures));
  EXPECT_DOUBLE_EQ(std::get<LibraryFigures>(figures).kinds[kFa].area_squm, 20.0);
  EXPECT_DOUBLE_EQ(std::get<LibraryFigures>(figures).fanout_f, 3e-15);
}

VENTARIC_INSTANTIATE_LOCALES(LibertyLocaleTest);

}  // namespace
}  // namespace ventaric
