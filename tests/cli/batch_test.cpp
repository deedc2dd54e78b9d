#include "cli/batch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/batch_line_reader.h"

namespace ventaric {
namespace {

const std::string kDefaultResult =
    R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"29.4"})";

// 129 coefficients of 16 digits each: more patterns than one estimate may enumerate.
std::string HugeList() {
  std::string list = "0x55555555";
  for (int i = 1; i < 129; ++i) list += ",0x55555555";
  return list;
}

struct BatchCase {
  std::string line;
  std::string answer;
};

const BatchCase kBatchCases[] = {
    {"{}", kDefaultResult},
    {R"({"coefs":"3,0,-25,0,150,256*","min":"0","max":"1","gain":"-0,5"})", kDefaultResult},
    {R"({"fs":"20"})",
     R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"58.8"})"},
    {R"({"decim":"1"})",
     R"({"cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54"})"},
    {R"({"area_ratio":"2,5"})",
     R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.00534","power":"29.4"})"},
    {R"({"area_ratio":"0","power_ratio":" 0 "})",
     R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0","power":"0"})"},
    {R"({"inv_area":"1e308","ha_area":"1e308"})",
     R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"overflow","power":"29.4"})"},
    {R"({"decim":"0"})", R"({"error":"\"0\" is not a positive integer","field":"decim"})"},
    {R"({"decim":"-2","min":"x"})", R"({"error":"\"x\" is not an integer","field":"min"})"},
    {R"({"coefs":"1,,2","fs":"1e400"})",
     R"({"error":"\"1,,2\" is not a valid coefficient list","field":"coefs"})"},
    {R"({"fs":"1e400","ff_power":"abc"})", R"({"error":"Floating point overflow","field":"fs"})"},
    {R"({"power_ratio":"-1e999"})", R"({"error":"Floating point overflow","field":"power_ratio"})"},
    {R"({"ha_power":"1 000"})", R"({"error":"\"1 000\" is not a number","field":"ha_power"})"},
    {R"({"gain":"1e19"})", R"({"error":"Invalid floating point operation","field":"gain"})"},
    {R"({"coefs":")" + HugeList() + R"("})",
     R"({"error":"Filter too large to estimate","field":"coefs"})"},
    {R"({"add":"5\n"})", R"({"error":"\"5\\n\" is not an integer","field":"add"})"},
    {R"({"add":"\u0000"})", R"({"error":"\"\\x00\" is not an integer","field":"add"})"},
    {"", R"({"error":"line is not valid JSON"})"},
    {"{", R"({"error":"line is not valid JSON"})"},
    {"{}{}", R"({"error":"line is not valid JSON"})"},
    {R"(["fs","20"])", R"({"error":"line is not a JSON object"})"},
    {R"("fs")", R"({"error":"line is not a JSON object"})"},
    {R"({"Fs":"20"})", R"({"error":"unknown key \"Fs\"","field":"Fs"})"},
    {R"({"decim":2})", R"({"error":"value is not a string","field":"decim"})"},
    {R"({"coefs":null})", R"({"error":"value is not a string","field":"coefs"})"},
    {"\xff", R"({"error":"line is not valid JSON"})"},
};

TEST(BatchLineTest, AnswersEveryTableRow) {
  for (const BatchCase& c : kBatchCases) {
    EXPECT_EQ(BatchLine(c.line), c.answer) << "line " << c.line;
  }
}

TEST(RunBatchTest, AnswersALineLongerThanTheCapWithAnErrorAndGoesOn) {
  // {"add":"   ...   0"} exactly as long as a line may be, then the same one byte longer.
  const std::string head = R"({"add":")";
  const std::string tail = R"(0"})";
  const std::string blanks(kMaxBatchLineBytes - head.size() - tail.size(), ' ');
  std::istringstream in(head + blanks + tail + "\n" + head + " " + blanks + tail + "\n{}\n");
  std::ostringstream out;
  EXPECT_TRUE(RunBatch(in, out));
  EXPECT_EQ(out.str(), kDefaultResult + "\n" + R"({"error":"line is longer than 16 MiB"})" + "\n" +
                           kDefaultResult + "\n");
}

// Accepts `room` bytes, then fails every write, as a full disk or a closed pipe does.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  size_t room_;
};

TEST(RunBatchTest, StopsAsSoonAsItsOutputIsGone) {
  std::istringstream in("{}\n{}\n{\"fs\":\"20\"}\n");
  FillingBuffer buffer(kDefaultResult.size() + 1);
  std::ostream out(&buffer);
  EXPECT_FALSE(RunBatch(in, out));
  std::string unread;
  std::getline(in, unread);
  EXPECT_EQ(unread, R"({"fs":"20"})");
}

TEST(RunBatchTest, AnswersEachLineInOrderWithoutCarryingState) {
  std::istringstream in(
      "{\"decim\":\"1\"}\n"
      "not json\n"
      "{}\r\n"
      "\n"
      "{\"fs\":\"20\"}");
  std::ostringstream out;
  EXPECT_TRUE(RunBatch(in, out));
  EXPECT_EQ(
      out.str(),
      R"({"cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54"})"
      "\n"
      R"({"error":"line is not valid JSON"})"
      "\n" +
          kDefaultResult + "\n" +
          R"({"error":"line is not valid JSON"})"
          "\n"
          R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"58.8"})"
          "\n");
}

}  // namespace
}  // namespace ventaric
