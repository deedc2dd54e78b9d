#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "response/filter_response.h"
#include "study/response_bands.h"
#include "study/response_figures.h"

namespace ventaric {
namespace {

/// The 63-tap SciPy lowpass (tests/data/lowpass63.txt) as a JSON array of reals.
std::string Lowpass63Array() {
  std::ifstream file(VENTARIC_LOWPASS63);
  std::string array;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') array += (array.empty() ? "[" : ",") + line;
  }
  return array + "]";
}

/// A line that searches the lowpass at 10 MHz: stopband from 1.5 MHz, passband to 1 MHz.
std::string MeetLine(const std::string& more) {
  return R"({"id":"lp","meet":true,"min":-128,"max":127,"decim":1,"coefs":)" + Lowpass63Array() +
         R"(,"stopband":"1.5:5","passband":"0:1")" + more + "}";
}

TEST(BatchMeet, AnswersWithTheSearchWhoseChosenIntegersMeetEveryBand) {
  const nlohmann::ordered_json answer = nlohmann::ordered_json::parse(BatchLine(
      MeetLine(R"(,"min_attenuation":45,"max_ripple":0.2,"minimise":"power")"), WindowDefaults()));
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer.begin().key(), "id");
  const nlohmann::ordered_json& chosen = answer["candidates"][answer["chosen"].get<size_t>()];
  EXPECT_TRUE(chosen["pareto"].get<bool>());
  for (const nlohmann::ordered_json& c : answer["candidates"]) {
    EXPECT_LE(chosen["power_uw"].get<double>(), c["power_uw"].get<double>()) << c.dump();
  }
  const std::vector<int64_t> coefs = chosen["coefs"].get<std::vector<int64_t>>();
  ASSERT_EQ(coefs.size(), 63u);
  const ResponseBands bands = ReadBands({"1.5:5"}, {"0:1"}, "10").value();
  const ResponseFigures figures = FiguresOf(FilterResponse(AsReals(coefs)), nullptr, 1.0, bands);
  EXPECT_GE(figures.stopbands[0].db, 45.0);
  EXPECT_LE(figures.passbands[0].db, 0.2);
  const int smallest = answer["smallest_bits"].get<int>();
  EXPECT_GE(chosen["bits"].get<int>(), smallest);
  EXPECT_LE(chosen["bits"].get<int>(), smallest + 2);
}

TEST(BatchMeet, RefusesWhatTheSearchChoosesAndRequirementsThatDoNotRead) {
  struct Case {
    std::string line;
    std::string error;
    std::string field;
  };
  const Case cases[] = {
      {MeetLine(R"(,"min_attenuation":40,"form":"direct")"),
       "the search chooses it: cannot be combined with meet", "form"},
      {MeetLine(R"(,"min_attenuation":40,"pipeline":"2")"),
       "the search chooses it: cannot be combined with meet", "pipeline"},
      {R"({"min_attenuation":40,"stopband":"1.5:5"})", R"(needs "meet": true)", "min_attenuation"},
      {MeetLine(R"(,"min_attenuation":[40,50],"max_ripple":1)"),
       "gives 2 values for 1 --stopband bands: one per band, in the order given",
       "min_attenuation"},
      {MeetLine(R"(,"min_attenuation":40,"max_ripple":-1)"),
       R"("-1" is not a level in dB above 0 and at most 1000)", "max_ripple"},
      {MeetLine(R"(,"min_attenuation":{"db":40},"max_ripple":1)"),
       "value is not a level in dB or an array of them", "min_attenuation"},
      {MeetLine(R"(,"min_attenuation":40,"max_ripple":1,"minimise":"cells")"),
       R"("cells" is not area or power)", "minimise"},
      {MeetLine(R"(,"min_attenuation":40,"max_ripple":1,"clock":"100")"),
       "needs --liberty: a library's delays", "clock"},
      {MeetLine(R"(,"min_attenuation":70,"max_ripple":1)"),
       "nothing meets the requirements: at 32 bits, stopband 1 (1.5:5 MHz) attenuation 57.20 dB, "
       "needs at least 70.00 dB (12.80 dB short); the real-valued filter reaches 57.20 dB",
       "meet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const nlohmann::ordered_json answer =
        nlohmann::ordered_json::parse(BatchLine(c.line, WindowDefaults()));
    EXPECT_EQ(answer.value("error", ""), c.error);
    EXPECT_EQ(answer.value("field", ""), c.field);
  }
}

}  // namespace
}  // namespace ventaric
