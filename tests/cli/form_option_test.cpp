// --form on the command line, in a batch line and in a sweep.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/cli_run.h"
#include "tests/fixtures/temp_dir_test.h"

namespace ventaric {
namespace {

using testing::CliRun;
using testing::RunWith;

using testing::HalfBandWith;
using testing::kHalfBand;

// Both forms side by side are the two single estimates: the same JSON objects, one per line,
// and a table whose columns are headed by the forms.
TEST(FormOptionTest, BothFormsAreTheTwoSingleEstimatesSideBySide) {
  const CliRun direct = RunWith(HalfBandWith({"--json"}));
  const CliRun transposed = RunWith(HalfBandWith({"--json", "--form=transposed"}));
  const CliRun both = RunWith(HalfBandWith({"--json", "--form=both"}));
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_TRUE(transposed.out.starts_with(
      R"({"form":"transposed","block":"depth","cells":[179,87,243,383],)"))
      << transposed.out;
  EXPECT_EQ(both.out, direct.out + transposed.out);
  const CliRun table = RunWith(HalfBandWith({"--form=both"}));
  EXPECT_TRUE(table.out.starts_with(std::string(20, ' ') + "direct  transposed\n")) << table.out;
  EXPECT_NE(table.out.find("\nFF                     224         383\n"), std::string::npos)
      << table.out;
  const CliRun single = RunWith(HalfBandWith({"--form=transposed"}));
  EXPECT_TRUE(single.out.ends_with("\nform      transposed\nblock     depth\n")) << single.out;
}

// A filter that is not symmetric: the folded form alone is refused with the pair at fault; beside
// the others its column is empty, with the same reason, in the table and in JSON.
TEST(FormOptionTest, TheFoldedFormOfAFilterThatIsNotSymmetricIsRefused) {
  const std::vector<std::string> filter = {"--coefs=3,5,7,-5,3", "--min=0", "--max=255"};
  const std::string reason =
      "Filter not symmetric, as the folded form needs: taps 1 and 3 are 5 and -5, not equal as "
      "taps 0 and 4 are";
  std::vector<std::string> args = filter;
  args.push_back("--form=folded");
  const CliRun alone = RunWith(args);
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.out, "");
  EXPECT_EQ(alone.err, "ventaric-cli: --coefs: \"3,5,7,-5,3\": " + reason + "\n");
  args.back() = "--form=all";
  const CliRun table = RunWith(args);
  ASSERT_EQ(table.status, 0) << table.err;
  const std::string head = table.out.substr(0, table.out.find('\n'));
  EXPECT_TRUE(head.ends_with(" direct         transposed             folded")) << table.out;
  EXPECT_NE(
      table.out.find("\nFF                             48                 57                  -\n"),
      std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("\nfolded: " + reason + "\n"), std::string::npos) << table.out;
  args.push_back("--json");
  const CliRun json = RunWith(args);
  ASSERT_EQ(json.status, 0) << json.err;
  args[args.size() - 2] = "--form=both";
  EXPECT_EQ(json.out, RunWith(args).out + R"({"form":"folded","error":")" + reason + "\"}\n");
}

TEST(FormOptionTest, RefusesAnUnknownFormAndFilesOfBothForms) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--form=transpose"},
       "ventaric-cli: --form: \"transpose\" is not direct, transposed, folded, "
       "transposed-full-rate or all\n"},
      {{"--form=all", "--verilog=f.v"}, "ventaric-cli: --form all: --verilog takes one form\n"},
      {{"--form=both", "--verilog=f.v"}, "ventaric-cli: --form both: --verilog takes one form\n"},
      {{"--form=both", "--dot=f.dot"}, "ventaric-cli: --form both: --dot takes one form\n"},
      {{"--form=both", "--batch"},
       "ventaric-cli: --batch: --form both cannot be combined with it\n"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunWith(HalfBandWith(row.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// A batch line names one form: the command line's, or its own "form".
TEST(FormOptionTest, ABatchLineNamesItsForm) {
  const CliRun run =
      RunWith(HalfBandWith({"--batch", "--form=transposed"}),
              "{\"id\":1}\n{\"id\":2,\"form\":\"direct\"}\n{\"id\":3,\"form\":\"both\"}\n"
              "{\"id\":4,\"form\":7}\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string error =
      R"("error":"value is not direct, transposed or folded","field":"form"})";
  EXPECT_NE(run.out.find(R"({"id":1,"form":"transposed",)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"id":2,"form":"direct",)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"id":3,)" + error), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"id":4,)" + error), std::string::npos) << run.out;
}

// The transposed form counts its circuit exactly: where a weighted count would wrap it refuses
// the filter with one line.
TEST(FormOptionTest, RefusesATransposedFormBeyondItsBoundsWithOneLine) {
  const std::string too_heavy =
      "Decimation too large for the transposed form: a weighted count exceeds 2147483647";
  const std::string coefs = kHalfBand.front();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{coefs, "--form=transposed", "--decim=1000000000"}, "--decim: \"1000000000\": " + too_heavy},
      {{coefs, "--form=transposed", "--decim=4294967296"}, "--decim: \"4294967296\": " + too_heavy},
      {{coefs, "--form=both", "--decim=4294967296"}, "--decim: \"4294967296\": " + too_heavy},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = {"--min=-32768", "--max=32767", "--gain=0"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunWith(args);
    EXPECT_EQ(run.status, 2) << row.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ventaric-cli: " + row.err + "\n");
  }
  // The direct form's counts wrap modulo 2^32 by its own rule.
  EXPECT_EQ(
      RunWith({coefs, "--min=-32768", "--max=32767", "--gain=0", "--decim=4294967296"}).status, 0);
}

// A batch line the transposed form refuses is answered with its id; a long one is counted.
TEST(FormOptionTest, ABatchLineBeyondTheTransposedBoundsKeepsItsId) {
  std::string ones = "[1";
  for (int k = 1; k < 32768; ++k) ones += ",1";
  ones += "]";
  const CliRun run = RunWith(
      HalfBandWith({"--batch", "--form=transposed"}),
      R"({"id":"wide","coefs":)" + ones + "}\n" + R"({"id":[2],"decim":1000000000})" + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string wide = run.out.substr(0, run.out.find('\n') + 1);
  EXPECT_TRUE(wide.starts_with(R"({"id":"wide","form":"transposed","block":"depth","cells":)"))
      << wide;
  EXPECT_EQ(run.out.substr(wide.size()),
            R"({"id":[2],"error":"Decimation too large for the transposed form: a weighted count )"
            R"(exceeds 2147483647","field":"decim"})"
            "\n");
}

class FormSweepTest : public testing::TempDirTest {};

// A sweep of both forms: a table per form, a JSON line per form and word length, one plot.
TEST_F(FormSweepTest, SweepsBothFormsIntoTablesAndOnePlot) {
  const std::string plot = (dir_ / "both.png").string();
  const std::vector<std::string> args = {
      "--coefs=0.05,-0.2,1*", "--min=-128", "--max=127", "--gain=0",
      "--sweep-bits=7:8",     "--form=both"};
  std::vector<std::string> plotted = args;
  plotted.push_back("--plot=" + plot);
  const CliRun table = RunWith(plotted);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_TRUE(table.out.starts_with("direct form\nbits ")) << table.out;
  EXPECT_NE(table.out.find("\n\ntransposed form\nbits "), std::string::npos) << table.out;
  EXPECT_GT(std::filesystem::file_size(plot), 0U);
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  const CliRun json = RunWith(json_args);
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* start :
       {R"({"bits":7,"form":"direct",)", R"({"bits":8,"form":"direct",)",
        R"({"bits":7,"form":"transposed",)", R"({"bits":8,"form":"transposed",)"}) {
    EXPECT_NE(json.out.find(start), std::string::npos) << start;
  }
}

}  // namespace
}  // namespace ventaric
