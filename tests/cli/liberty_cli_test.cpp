#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "liberty/liberty_file.h"
#include "tests/fixtures/cli_run.h"
#include "tests/fixtures/temp_dir_test.h"
#include "tests/liberty/mini_library.h"

namespace ventaric {
namespace {

using testing::RunWith;

class LibertyCliTest : public testing::TempDirTest {
 protected:
  std::string Library(const std::string& text) {
    const std::string path = (dir_ / "cells.lib").string();
    std::ofstream(path) << text;
    return path;
  }
};

// The default filter: INV 11, HA 11, FA 13, FF 12 cells; with the mini library's areas 2, 10,
// 20, 40 the area is (22 + 110 + 260 + 480) * 1.5 squm.
TEST_F(LibertyCliTest, FillsTheCellFiguresAndSaysWhichCellsItChose) {
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary())});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("area      0.001308 sqmm\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("cells     INV INVA, HA HA1, FA FA1, FF DFF1 (mini, activity 0.5)\n"),
            std::string::npos)
      << run.out;
  // 11 * 0.001 + 11 * 0.002 + 13 * 0.003 + 12 * 0.004 = 0.12 uW.
  EXPECT_NE(run.out.find("leakage   0.12 uW; INV 0.001 HA 0.002 FA 0.003 FF 0.004 uW per cell\n"),
            std::string::npos)
      << run.out;
}

TEST_F(LibertyCliTest, ExplicitCellOptionsWinOverTheLibrary) {
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary()), "--fa-area", "60"});
  ASSERT_EQ(run.status, 0) << run.err;
  // (22 + 110 + 780 + 480) * 1.5 squm.
  EXPECT_NE(run.out.find("area      0.002088 sqmm\n"), std::string::npos) << run.out;
}

TEST_F(LibertyCliTest, ReportsTheCellsInJson) {
  const auto run = RunWith({"--liberty", Library(testing::MiniLibrary()), "--json",
                            "--liberty-cells", "INVB,,,", "--activity", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto& liberty = json.at("liberty");
  EXPECT_EQ(liberty.at("library"), "mini");
  EXPECT_EQ(liberty.at("activity"), 1.0);
  EXPECT_EQ(liberty.at("cells"), nlohmann::json({"INVB", "HA1", "FA1", "DFF1"}));
  EXPECT_EQ(liberty.at("area_squm"), nlohmann::json({3.0, 10.0, 20.0, 40.0}));
  EXPECT_TRUE(liberty.at("leakage_uw").at(0).is_null());
  EXPECT_TRUE(liberty.at("leakage_total_uw").is_null());
}

TEST_F(LibertyCliTest, RefusesWhatGivesNoFiguresWithOneLine) {
  std::string no_fa = testing::MiniLibrary();
  no_fa.replace(no_fa.find("\"A^B^CI\""), 8, "\"A^B\"");
  const std::string bad_fa = Library(no_fa);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--liberty", "/nonexistent/cells.lib"},
       "ventaric-cli: --liberty: /nonexistent/cells.lib: no such file\n"},
      {{"--liberty", bad_fa},
       "ventaric-cli: --liberty: " + bad_fa +
           ": expected a cell that is a full adder for FA, found none\n"},
      {{"--liberty", bad_fa, "--activity", "-1"},
       "ventaric-cli: --activity: \"-1\" is not a number of transitions per cycle (0 or more)\n"},
      {{"--liberty", bad_fa, "--liberty-cells", "INVA,HA1"},
       "ventaric-cli: --liberty-cells: \"INVA,HA1\" is not four cell names INV,HA,FA,FF (an "
       "empty one is chosen from the library)\n"},
      {{"--activity", "0.2"}, "ventaric-cli: --activity requires --liberty\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunWith(c.args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(LibertyCliTest, NamesTheInstalledOsuLibrariesByPreset) {
  const std::string path = *LibertyPresetPath("osu018");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
  const auto run = RunWith({"--liberty", "osu018"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cells     INV INVX1, HA HAX1, FA FAX1, FF DFFPOSX1 (osu018_stdcells, "
                         "activity 0.5)\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace ventaric
