#include "coefs/paste_fault.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ventaric {
namespace {

TEST(PasteFault, GivesTheCommandLinesReasonForAPasteTheBoxCannotRead) {
  const std::string matlab =
      "h =\n\n  Columns 1 through 4\n\n    0.0100    0.2000    0.5000    0.2000\n\n"
      "  Column 5\n\n    0.0100\n";
  struct Row {
    std::string pasted;
    std::string box;
    std::optional<std::string> fault;
  };
  const Row rows[] = {
      {matlab, matlab,
       "line 1: \"h =\" looks like MATLAB's display of a variable, which rounds its values: "
       "print the list with mat2str(h) or fprintf('%.17g\\n', h)"},
      {"  Columns 1 through 3\n 1 2 3\n", "1,  Columns 1 through 3\n 1 2 3\n",
       "line 1: \"Columns 1 through 3\" looks like MATLAB's display of a variable, which rounds "
       "its values: print the list with mat2str(h) or fprintf('%.17g\\n', h)"},
      {"1\n2\nx\n", "1\n2\nx\n", "line 3: item 3, \"x\", is not a number"},
      {"[1, ..., 3]", "[1, ..., 3]", "line 1: \"...\" inside the list: it was printed shortened"},
      {"x", "1,2,x", "item 3, \"x\", is not a number"},
      {"3", "1,,3", "item 2 is empty"},
      {"0.5,1", "0.5,1", "item 1, \"0.5\", is not an integer"},
      {"*", "1,2,3*", std::nullopt},
      {"3,0,-25", "3,0,-25", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(PasteFault(row.pasted, row.box), row.fault) << row.pasted;
}

}  // namespace
}  // namespace ventaric
