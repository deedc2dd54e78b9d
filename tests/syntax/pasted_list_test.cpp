#include "syntax/pasted_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/syntax/locale_fixture.h"

namespace ventaric {
namespace {

struct PasteCase {
  std::string pasted;
  std::string list;
};

const PasteCase kPasteCases[] = {
    {"3\n0\n-25\n0\n150\n256\n", "3,0,-25,0,150,256"},
    {"3\r\n0\r\n-25\r\n", "3,0,-25"},
    {"1 2\t3", "1,2,3"},
    {"[1, -2, 3]", "1,-2,3"},
    {"array([ 1., -2.,\n        3.5])", "1,-2,3.5"},
    {"h = [1 2 3];", "1,2,3"},
    {"[np.float64(0.5), np.float64(-0.25)]", "0.5,-0.25"},
    {"h = [1 2 3]';", "1,2,3"},
    {"7.900000000000000000e+01\n-3.0e+00\n", "79,-3"},
    {"0x1f $a\n", "0x1F,$A"},
    {"1\n2\n3*", "1,2,3*"},
    {"*3 2 1", "*3,2,1"},
    {"1\n2\n*", "1,2,*"},
    // The list syntax itself, and what no list holds, are pasted as they stand.
    {"1,2,3*", "1,2,3*"},
    {"1, 2, 3", "1, 2, 3"},
    {"5", "5"},
    {"- 5", "- 5"},
    {"", ""},
    {"  ", "  "},
    {"hello world", "hello world"},
    {"1 2 x", "1 2 x"},
    {"1 * 2", "1 * 2"},
    {"[1, 2, ..., 9]", "[1, 2, ..., 9]"},
    {"[[1, 2]]", "[[1, 2]]"},
};

using PastedListTest = LocaleTest;

TEST_P(PastedListTest, ConvertsEveryTableRow) {
  for (const PasteCase& c : kPasteCases) {
    EXPECT_EQ(PastedCoefList(c.pasted), c.list) << "pasted: " << c.pasted;
  }
}

VENTARIC_INSTANTIATE_LOCALES(PastedListTest);

}  // namespace
}  // namespace ventaric
