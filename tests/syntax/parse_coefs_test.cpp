#include "syntax/parse_coefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/syntax/locale_fixture.h"

namespace ventaric {
namespace {

using Taps = std::vector<int64_t>;

struct CoefsCase {
  std::string text;
  Taps before;
  bool valid;
  Taps after;
  bool changed;
  std::string normalised;
};

const CoefsCase kCoefsCases[] = {
    {"3,0,-25,0,150,256*",
     {},
     true,
     {3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3},
     true,
     "3,0,-25,0,150,256*"},
    {"1,2,3*", {}, true, {1, 2, 3, 2, 1}, true, "1,2,3*"},
    {"*3,2,1", {}, true, {1, 2, 3, 2, 1}, true, "*3,2,1"},
    {"1,2,3,*", {}, true, {1, 2, 3, 3, 2, 1}, true, "1,2,3,*"},
    {"*,3,2,1", {}, true, {1, 2, 3, 3, 2, 1}, true, "*,3,2,1"},
    {"1,2,3", {}, true, {1, 2, 3}, true, "1,2,3"},
    {"0x1f;2", {}, true, {31, 2}, true, "0x1F,2"},
    {" 5 , 6 ", {}, true, {5, 6}, true, "5,6"},
    {"1 , 2 ; 3 , *", {}, true, {1, 2, 3, 3, 2, 1}, true, "1,2,3,*"},
    {"* , 0x1f ; -2", {}, true, {-2, 31, 31, -2}, true, "*,0x1F,-2"},
    {"- 5,+7,-0,$a*", {}, true, {-5, 7, 0, 10, 0, 7, -5}, true, "- 5,7,0,$A*"},
    {"1;2*", {}, true, {1, 2, 1}, true, "1,2*"},
    {"1,2 ;*", {}, true, {1, 2, 2, 1}, true, "1,2,*"},
    {"*;1,2", {}, true, {2, 1, 1, 2}, true, "*,1,2"},
    {"1*", {}, true, {1}, true, "1*"},
    {"*1", {}, true, {1}, true, "*1"},
    {"1,*", {}, true, {1, 1}, true, "1,*"},
    {"*,1", {}, true, {1, 1}, true, "*,1"},
    {"7", {}, true, {7}, true, "7"},
    {"1,2,3*", {1, 2, 3, 2, 1}, true, {1, 2, 3, 2, 1}, false, "1,2,3*"},
    {"1;2;3*", {1, 2, 3, 2, 1}, true, {1, 2, 3, 2, 1}, false, "1,2,3*"},
    {"*3,2,1", {1, 2, 3, 2, 1}, true, {1, 2, 3, 2, 1}, false, "*3,2,1"},
    {"1,2,3*", {1, 2, 3, 2, 2}, true, {1, 2, 3, 2, 1}, true, "1,2,3*"},
    {"1,2,3,*", {1, 2, 3, 2, 1}, true, {1, 2, 3, 3, 2, 1}, true, "1,2,3,*"},
    {"1,2,3", {1, 2, 3, 2, 1}, true, {1, 2, 3}, true, "1,2,3"},
    {"1,x,3*", {1, 2, 3, 2, 1}, false, {}, false, ""},
    {"", {1}, false, {}, false, ""},
    {"   ", {1}, false, {}, false, ""},
    {"*", {1}, false, {}, false, ""},
    {"1,2,", {}, false, {}, false, ""},
    {",1,2", {}, false, {}, false, ""},
    {"1,,2", {}, false, {}, false, ""},
    {"1, ,2", {}, false, {}, false, ""},
    {"1 2,3", {}, false, {}, false, ""},
    {"*1,2*", {}, false, {}, false, ""},
    {"**1", {}, false, {}, false, ""},
    {"1**", {}, false, {}, false, ""},
    {"1,2*3", {}, false, {}, false, ""},
    {", *", {}, false, {}, false, ""},
    {"*,", {}, false, {}, false, ""},
    {"1,,*", {}, false, {}, false, ""},
    {"* ", {}, false, {}, false, ""},
    {"1,2\t,3", {}, false, {}, false, ""},
    {"1,9223372036854775808", {}, false, {}, false, ""},
};

using ParseCoefsTest = LocaleTest;

TEST_P(ParseCoefsTest, ReadsEveryTableRow) {
  for (const CoefsCase& c : kCoefsCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const std::optional<ParsedCoefs> parsed = ParseCoefs(c.text, c.before);
    EXPECT_EQ(parsed.has_value(), c.valid);
    if (!parsed || !c.valid) continue;
    EXPECT_EQ(parsed->coefs, c.after);
    EXPECT_EQ(parsed->changed, c.changed);
    EXPECT_EQ(parsed->text, c.normalised);
  }
}

TEST_P(ParseCoefsTest, RejectsAnyByteOutsideTheSyntaxWhereverItStands) {
  const std::string base = "*1,2;3";
  const std::string allowed = "0123456789abcdefABCDEFxX$+-,; *";
  for (size_t at = 0; at <= base.size(); ++at) {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (allowed.find(c) != std::string::npos) continue;
      std::string text = base;
      text.insert(at, 1, c);
      EXPECT_FALSE(ParseCoefs(text, {}).has_value()) << "byte " << b << " at " << at;
    }
  }
}

TEST_P(ParseCoefsTest, ExpandsALongMirroredList) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += std::to_string(i) + ",";
  text += "*";
  const std::optional<ParsedCoefs> parsed = ParseCoefs(text, {});
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->coefs.size(), 2000u);
  EXPECT_EQ(parsed->coefs[999], 1000);
  EXPECT_EQ(parsed->coefs[1000], 1000);
  EXPECT_EQ(parsed->coefs[1999], 1);
  EXPECT_EQ(parsed->text, text);
}

VENTARIC_INSTANTIATE_LOCALES(ParseCoefsTest);

}  // namespace
}  // namespace ventaric
