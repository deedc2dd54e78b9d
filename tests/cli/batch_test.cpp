/*
 * Checks a batch mode that takes one JSON object per line and answers each line with one line of
 * JSON. BatchLine is given single lines and a set of defaults, and its answers are compared as
 * whole strings, so key order and number format count too. RunBatch runs over string streams to
 * show what one line cannot: length limits, order and a failing output. The file tests add a
 * temporary folder to check which paths a line may name, and the last tests start the built
 * program through bash, because they depend on a real standard input.
 */
#include "cli/batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_line_reader.h"
#include "syntax/read_inputs.h"
#include "tests/fixtures/cli_run.h"
#include "tests/fixtures/temp_dir_test.h"

namespace ventaric {
namespace {

// What the default filter is estimated with: 11 taps, a 1-bit input, a 10-bit output.
const std::string kDefaultSizes = R"(,"taps":11,"input_width":1,"output_width":10})";

// The answer to an empty object, and the base of many expected strings: a test with an id drops
// the opening brace with substr(1) and puts its own start in front. It is built from
// kDefaultSizes, which must stay above it because globals in one file are initialized in order of
// definition. Area and power appear twice, as text and as JSON numbers.
const std::string kDefaultResult =
    R"({"form":"direct","cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"29.4",)"
    R"("area_sqmm":0.003204,"power_uw":29.4)" +
    kDefaultSizes;

// 129 coefficients of 16 digits each: more patterns than one estimate may enumerate.
std::string HugeList() {
  // The bits of 0x55555555 alternate, so its 16 ones have no neighbours that could be merged into
  // fewer digits.
  std::string list = "0x55555555";
  for (int i = 1; i < 129; ++i) list += ",0x55555555";
  return list;
}

// `depth` arrays inside one another.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// It holds no id even where the line has one, because the line is turned down before its keys are
// known.
const std::string kTooDeep = R"({"error":"line nests arrays and objects deeper than 256 levels"})";

// The file tests reuse this pair with "@" standing for the temporary folder; there both strings
// must go through At() before they are compared.
struct BatchCase {
  std::string line;
  std::string answer;
};

// An id is echoed first, whatever its JSON type, and an error names its field last. With two bad
// fields one is reported, in a fixed order and not in that of the line: decim "-2" stands before
// min "x", yet min is named. An area that overflows is "overflow" as text and null as a number,
// since JSON has no infinity. Quantizing to n bits scales the largest magnitude to 2^(n-1) - 1:
// with 3 bits, 1 becomes 3 and the scale is 3.0. A last coefficient that rounds to 0 stays in the
// list but is not counted in taps.
const BatchCase kBatchCases[] = {
    {"{}", kDefaultResult},
    {R"({"coefs":"3,0,-25,0,150,256*","min":"0","max":"1","gain":"-0,5"})", kDefaultResult},
    {R"({"fs":"20"})",
     R"({"form":"direct","cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"58.8",)"
     R"("area_sqmm":0.003204,"power_uw":58.8)" +
         kDefaultSizes},
    {R"({"decim":"1"})",
     R"({"form":"direct","cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54",)"
     R"("area_sqmm":0.002964,"power_uw":54.0)" +
         kDefaultSizes},
    {R"({"area_ratio":"0","power_ratio":" 0 "})",
     R"({"form":"direct","cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0","power":"0",)"
     R"("area_sqmm":0.0,"power_uw":0.0)" +
         kDefaultSizes},
    {R"({"inv_area":"1e308","ha_area":"1e308"})",
     R"({"form":"direct","cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"overflow","power":"29.4",)"
     R"("area_sqmm":null,"power_uw":29.4)" +
         kDefaultSizes},
    // Numbers as JSON numbers: an integral one reads as an integer, a list as the coefficients.
    {R"({"decim":2.0,"fs":10,"gain":-0.5,"coefs":[3,0,-25,0,150,256,150,0,-25,0,3]})",
     kDefaultResult},
    // Output -514 to 506: signed, 11 bits.
    {R"({"id":"a-1","decim":1,"coefs":[1,2,1],"min":-128,"max":127})",
     R"({"id":"a-1","form":"direct","cells":[10,3,21,16],"weighted":[10,3,21,16],"area":"0.004035",)"
     R"("power":"64.60000000000001","area_sqmm":0.004035,"power_uw":64.60000000000001,)"
     R"("taps":3,"input_width":8,"output_width":11})"},
    {R"({"coefs":[0.5,0.25],"scale":4})",
     R"({"form":"direct","cells":[1,0,0,3],"weighted":[1,0,0,4],"area":"0.000369","power":"3.5",)"
     R"("area_sqmm":0.000369,"power_uw":3.5,"taps":2,"input_width":1,"output_width":2,)"
     R"("scale":4.0,"coefs":[2,1]})"},
    // 0.5 x 3 rounds away from zero; the output runs from -4 to 4.
    {R"({"coefs":"-1,0.5*","quantize":"3"})",
     R"({"form":"direct","cells":[4,2,2,4],"weighted":[4,2,2,5],"area":"0.000786","power":"7.800000000000001",)"
     R"("area_sqmm":0.000786,"power_uw":7.800000000000001,"taps":3,"input_width":1,)"
     R"("output_width":4,"scale":3.0,"coefs":[-3,2,-3]})"},
    {R"({"id":{"run":[1,2]},"decim":"0"})",
     R"({"id":{"run":[1,2]},"error":"\"0\" is not a positive integer","field":"decim"})"},
    {R"({"decim":"-2","min":"x","id":null})",
     R"({"id":null,"error":"\"x\" is not an integer","field":"min"})"},
    {R"({"coefs":"1,,2","fs":"1e400"})", R"({"error":"item 2 is empty","field":"coefs"})"},
    // A batch line names its own keys for quantizing.
    {R"({"coefs":"1,2,0.5"})",
     R"({"error":"item 3, \"0.5\", is not an integer (real values need \"quantize\" or )"
     R"j(\"scale\")","field":"coefs"})j"},
    {R"({"coefs":[1,0.5]})",
     R"({"error":"item 2, \"0.5\", is not an integer (real values need \"quantize\" or )"
     R"j(\"scale\")","field":"coefs"})j"},
    // JSON integers beyond 64 bits, where an integer is read; a real field reads them as reals.
    {R"({"coefs":[18446744073709551615]})",
     R"({"error":"item 1, \"18446744073709551615\", does not fit in 64 bits","field":"coefs"})"},
    {R"({"coefs":18446744073709551615})",
     R"({"error":"item 1, \"18446744073709551615\", does not fit in 64 bits","field":"coefs"})"},
    {R"({"coefs":[1,-2,9223372036854775808]})",
     R"({"error":"item 3, \"9223372036854775808\", does not fit in 64 bits","field":"coefs"})"},
    {R"({"coefs":[1,-9223372036854775808]})",
     R"({"error":"item 2, \"-9223372036854775808\", is -2^63, which no integer can be",)"
     R"("field":"coefs"})"},
    {R"({"max":18446744073709551615})",
     R"({"error":"\"18446744073709551615\" does not fit in 64 bits","field":"max"})"},
    {R"({"decim":9223372036854775808})",
     R"({"error":"\"9223372036854775808\" does not fit in 64 bits","field":"decim"})"},
    {R"({"min":-9223372036854775808})",
     R"({"error":"\"-9223372036854775808\" is -2^63, which no integer can be","field":"min"})"},
    {R"({"coefs":[18446744073709551615,1],"quantize":4})",
     R"({"form":"direct","cells":[3,0,0,2],"weighted":[3,0,0,3],"area":"0.000267","power":"3.3",)"
     R"("area_sqmm":0.000267,"power_uw":3.3000000000000003,"taps":1,"input_width":1,)"
     R"("output_width":3,"scale":3.7947076036992655e-19,"coefs":[7,0]})"},
    {R"({"gain":18446744073709551615})",
     R"({"error":"Invalid floating point operation","field":"gain"})"},
    {R"({"coefs":"1,x*","quantize":8})",
     R"({"error":"item 2, \"x\", is not a number","field":"coefs"})"},
    {R"({"quantize":"1"})",
     R"({"error":"\"1\" is not a word length from 2 to 53","field":"quantize"})"},
    {R"({"scale":"-2"})", R"({"error":"\"-2\" is not a positive number","field":"scale"})"},
    {R"({"scale":2,"quantize":8})",
     R"({"error":"cannot be combined with quantize","field":"scale"})"},
    {R"({"coefs_file":"-"})", R"({"error":"standard input holds the batch","field":"coefs_file"})"},
    {R"({"coefs_file":"/nonexistent/taps.txt"})",
     R"({"error":"/nonexistent/taps.txt: cannot be opened","field":"coefs_file"})"},
    {R"({"coefs_file":"x","coefs":"1"})",
     R"({"error":"cannot be combined with coefs","field":"coefs_file"})"},
    {R"({"fs":"1e400","ff_power":"abc"})", R"({"error":"Floating point overflow","field":"fs"})"},
    {R"({"ha_power":"1 000"})", R"({"error":"\"1 000\" is not a number","field":"ha_power"})"},
    {R"({"gain":"1e19"})", R"({"error":"Invalid floating point operation","field":"gain"})"},
    {R"({"coefs":")" + HugeList() + R"("})",
     R"({"error":"Filter too large to estimate","field":"coefs"})"},
    {R"({"add":"5\n"})", R"({"error":"\"5\\n\" is not an integer","field":"add"})"},
    {R"({"add":"\u0000"})", R"({"error":"\"\\x00\" is not an integer","field":"add"})"},
    {R"({"add":")" + std::string(100, '7') + R"("})",
     R"({"error":")" + std::string("\\\"") + std::string(60, '7') +
         R"(...\" is not an integer","field":"add"})"},
    {"", R"({"error":"line is not valid JSON"})"},
    {"{", R"({"error":"line is not valid JSON"})"},
    {"{}{}", R"({"error":"line is not valid JSON"})"},
    {R"(["fs","20"])", R"({"error":"line is not a JSON object"})"},
    {R"("fs")", R"({"error":"line is not a JSON object"})"},
    {R"({"Fs":"20"})", R"({"error":"unknown key \"Fs\"","field":"Fs"})"},
    {R"({"decim":true})", R"({"error":"value is not a string or a number","field":"decim"})"},
    {R"({"coefs":null})",
     R"({"error":"value is not a string, a number or a list of numbers","field":"coefs"})"},
    {R"({"coefs":[1,"2"]})",
     R"({"error":"value is not a string, a number or a list of numbers","field":"coefs"})"},
    {"\xff", R"({"error":"line is not valid JSON"})"},
    // Nesting: the line's object and 255 arrays inside it are echoed, one more is refused
    // before parsing, brackets inside strings do not count, and closers cannot make room.
    {R"({"id":)" + Nested(255) + "}", R"({"id":)" + Nested(255) + "," + kDefaultResult.substr(1)},
    {R"({"id":)" + Nested(256) + "}", kTooDeep},
    {R"({"id":)" + Nested(60000) + "}", kTooDeep},
    {R"({"coefs":)" + std::string(300, '{') + "}", kTooDeep},
    {R"({"id":")" + std::string(300, '[') + R"("})",
     R"({"id":")" + std::string(300, '[') + "\"," + kDefaultResult.substr(1)},
    {R"({"id":"\")" + std::string(300, '[') + R"("})",
     R"({"id":"\")" + std::string(300, '[') + "\"," + kDefaultResult.substr(1)},
    {R"({"id":"\\","coefs":)" + Nested(300) + "}", kTooDeep},
    {"]" + std::string(257, '['), kTooDeep},
};

TEST(BatchLineTest, AnswersEveryTableRow) {
  // One set of defaults serves the whole table, so a row shows the effect of its own keys alone.
  const BatchDefaults defaults = WindowDefaults();
  for (const BatchCase& c : kBatchCases) {
    EXPECT_EQ(BatchLine(c.line, defaults), c.answer) << "line " << c.line;
  }
}

TEST(RunBatchTest, AnswersALineLongerThanTheCapWithAnErrorAndGoesOn) {
  // {"add":"   ...   0"} exactly as long as a line may be, then the same one byte longer.
  const std::string head = R"({"add":")";
  const std::string tail = R"(0"})";
  // Head and tail take 8 and 3 bytes, so the blanks fill the cap less 11. They stand inside the
  // string in front of the 0, where a number may have blanks, so the longest line allowed still
  // reads as add 0 and gives the default answer.
  const std::string blanks(kMaxBatchLineBytes - head.size() - tail.size(), ' ');
  std::istringstream in(head + blanks + tail + "\n" + head + " " + blanks + tail + "\n{}\n");
  std::ostringstream out;
  std::ostringstream err;
  // A line that cannot be answered with a result is still answered, so the run as a whole counts
  // as a success.
  EXPECT_TRUE(RunBatch(in, out, err, WindowDefaults()));
  EXPECT_EQ(out.str(), kDefaultResult + "\n" + R"({"error":"line is longer than 16 MiB"})" + "\n" +
                           kDefaultResult + "\n");
}

TEST(RunBatchTest, AnswersTheLineAfterOneNestedTooDeep) {
  // This line has about 120000 bytes, far below the length cap, so it is the depth rule that turns
  // it down. The next line must then be read from its own start.
  std::istringstream in(R"({"id":)" + Nested(60000) + "}\n" + R"({"id":2})" + "\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_TRUE(RunBatch(in, out, err, WindowDefaults()));
  EXPECT_EQ(out.str(), kTooDeep + "\n" + R"({"id":2,)" + kDefaultResult.substr(1) + "\n");
}

// Accepts `room` bytes, then fails every write, as a full disk or a closed pipe does.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(size_t room) : room_(room) {}

 protected:
  // The buffer has no put area, so every character written arrives here. Returning eof makes the
  // stream set its bad bit, which is how the writer learns that the output is gone.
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
  // There is room for exactly one answer and its line end, so the answer to the second line is the
  // first write to fail.
  FillingBuffer buffer(kDefaultResult.size() + 1);
  std::ostream out(&buffer);
  std::ostringstream err;
  EXPECT_FALSE(RunBatch(in, out, err, WindowDefaults()));
  std::string unread;
  // The third line must still be waiting in the input: reading on after the failure would have
  // consumed it.
  std::getline(in, unread);
  EXPECT_EQ(unread, R"({"fs":"20"})");
}

TEST(BatchLineTest, TakesItsDefaultsFromTheCommandLine) {
  BatchDefaults defaults = WindowDefaults();
  defaults.texts[static_cast<size_t>(Field::kMin)] = "-128";
  defaults.texts[static_cast<size_t>(Field::kMax)] = "127";
  defaults.coefs.text = "0.5,1,0.5";
  // The coefficient text is held in two places of the defaults, and both are given the same list.
  defaults.texts[static_cast<size_t>(Field::kCoefs)] = defaults.coefs.text;
  // A scale of 2 turns 0.5, 1, 0.5 into the integers 1, 2, 1.
  defaults.coefs.quantization = {Quantization::Kind::kScale, 0, 2.0};
  const std::string quantized =
      R"({"form":"direct","cells":[10,3,21,16],"weighted":[10,3,21,16],"area":"0.004035",)"
      R"("power":"64.60000000000001","area_sqmm":0.004035,"power_uw":64.60000000000001,)"
      R"("taps":3,"input_width":8,"output_width":11,"scale":2.0,"coefs":[1,2,1]})";
  // The first line has no quantization, so the default scale applies. The second asks for 2 bits,
  // which allow a magnitude of 1: the scale becomes 1.0, and 0.5 rounds away from zero to 1,
  // giving 1, 1, 1. Had the default scale been kept beside it, the line would have ended in the
  // error for combining the two.
  EXPECT_EQ(BatchLine(R"({"decim":"1"})", defaults), quantized);
  // A line's own quantization replaces the default one as a whole.
  EXPECT_EQ(
      BatchLine(R"({"decim":"1","quantize":2})", defaults),
      R"({"form":"direct","cells":[8,2,20,16],"weighted":[8,2,20,16],"area":"0.003882","power":"60.8",)"
      R"("area_sqmm":0.003882,"power_uw":60.8,"taps":3,"input_width":8,)"
      R"("output_width":10,"scale":1.0,"coefs":[1,1,1]})");
}

TEST(RunBatchTest, AnswersEachLineInOrderWithoutCarryingState) {
  // The third line must give the default answer although the first one set decim, and its carriage
  // return counts as JSON white space. The empty line gets an error of its own, which keeps
  // answers and input lines in step. The last line has no line end and is answered all the same.
  std::istringstream in(
      "{\"decim\":\"1\"}\n"
      "not json\n"
      "{}\r\n"
      "\n"
      "{\"fs\":\"20\"}");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_TRUE(RunBatch(in, out, err, WindowDefaults()));
  EXPECT_EQ(
      out.str(),
      R"({"form":"direct","cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54",)"
      R"("area_sqmm":0.002964,"power_uw":54.0)" +
          kDefaultSizes + "\n" + R"({"error":"line is not valid JSON"})" + "\n" + kDefaultResult +
          "\n" + R"({"error":"line is not valid JSON"})" + "\n" +
          R"({"form":"direct","cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204",)"
          R"("power":"58.8","area_sqmm":0.003204,"power_uw":58.8)" +
          kDefaultSizes + "\n");
}

// The warning that names the first line to take the default input range 0 to 1.
std::string DefaultRangeWarning(int line) {
  // The number counts input lines from 1, including those that are not valid JSON.
  return "ventaric-cli: warning: line " + std::to_string(line) +
         " and later lines without \"min\" or \"max\" take the default input range 0 to 1; "
         "give --min and --max, or \"min\" and \"max\" on every line\n";
}

TEST(RunBatchTest, WarnsOnceAtTheFirstLineThatTakesTheDefaultRange) {
  struct Row {
    std::vector<std::string> args;
    std::string lines;
    std::string err;
  };
  const Row rows[] = {
      {{"--batch"},
       "{\"min\":-8,\"max\":7}\nnot json\n{\"id\":3}\n{}\n{\"decim\":0}\n",
       DefaultRangeWarning(3)},
      {{"--batch", "--decim=1", "--gain=0"}, "{}\n{}\n", DefaultRangeWarning(1)},
      // One bound is enough to make the range the user's own.
      {{"--batch"}, "{\"max\":255}\n{\"min\":-1}\n[]\n", ""},
      {{"--batch", "--max=255"}, "{}\n", ""},
      {{"--batch", "--min=0", "--max=1"}, "{}\n", ""},
  };
  for (const Row& row : rows) {
    const testing::CliRun run = testing::RunWith(row.args, row.lines);
    // Bad lines do not change the exit status; they show up in the answers alone.
    EXPECT_EQ(run.status, 0) << row.lines;
    EXPECT_EQ(run.err, row.err) << row.lines;
    // Counting line ends checks that each input line got one answer, without repeating the answers
    // here.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'),
              std::count(row.lines.begin(), row.lines.end(), '\n'))
        << run.out;
  }
}

// Files in a folder of their own: "inside" is the folder of batch files, with a list, a
// subfolder and links that lead in and out of it; beside it lie a list and a FIFO.
class BatchFileTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    // The paths below are built on dir_ from the base class, so its SetUp has to run first.
    TempDirTest::SetUp();
    inside_ = dir_ / "inside";
    std::filesystem::create_directories(inside_ / "sub");
    std::ofstream(inside_ / "taps.txt") << "1\n2\n1\n";
    std::ofstream(dir_ / "outside.txt") << "1\n2\n1\n";
    // This text is no coefficient list, so the answer may give the path and line number but must
    // not repeat the words.
    std::ofstream(dir_ / "secret.txt") << "user: alice\npassword: s3cret\n";
    std::ofstream(dir_ / "reals.txt") << "# taps\n0.5\n0.25\n";
    std::ofstream(inside_ / "sub" / "taps.txt") << "1\n2\n1\n";
    std::filesystem::create_symlink("taps.txt", inside_ / "link-in");
    // A relative target is resolved from the folder that holds the link, so this one leads to the
    // file beside "inside".
    std::filesystem::create_symlink("../outside.txt", inside_ / "link-out");
    std::filesystem::create_symlink("sub", inside_ / "linked-sub");
    // This link leads back above "inside", so sub/up/outside.txt names an outer file without any
    // ".." in it.
    std::filesystem::create_symlink(dir_, inside_ / "sub" / "up");
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  }

  // The line with every "@" replaced by the test's folder.
  std::string At(std::string text) const {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
      text.replace(at, 1, dir_.string());
    }
    return text;
  }

  std::filesystem::path inside_;
};

TEST_F(BatchFileTest, ReadsOnlyRegularFilesAndQuotesOnlyCoefficientLists) {
  const BatchDefaults defaults = WindowDefaults();
  // The files hold the same three integers, so reading one must give this very answer.
  const std::string taps = BatchLine(R"({"coefs":[1,2,1]})", defaults);
  // Without this check, an error could become the expected answer and the rows below would prove
  // nothing.
  ASSERT_NE(taps.find("cells"), std::string::npos) << taps;
  // No folder is set here, so a path may lead anywhere and the link is followed; the test with a
  // folder refuses that same link. What is refused here is the kind of file: the FIFO could block
  // and /dev/zero has no end.
  const BatchCase rows[] = {
      {R"({"coefs_file":"@/outside.txt"})", taps},
      {R"({"coefs_file":"@/inside/link-out"})", taps},
      {R"({"coefs_file":"@/fifo"})",
       R"({"error":"@/fifo: is a pipe, not a regular file","field":"coefs_file"})"},
      {R"({"coefs_file":"/dev/zero"})",
       R"({"error":"/dev/zero: is a device, not a regular file","field":"coefs_file"})"},
      {R"({"coefs_file":"@/secret.txt"})",
       R"({"error":"@/secret.txt:2: is not a coefficient list","field":"coefs_file"})"},
      {R"({"coefs_file":"@/reals.txt"})",
       R"({"error":"@/reals.txt:2: item 1, \"0.5\", is not an integer (real values need )"
       R"j(\"quantize\" or \"scale\")","field":"coefs_file"})j"},
  };
  for (const BatchCase& row : rows) {
    EXPECT_EQ(BatchLine(At(row.line), defaults), At(row.answer)) << row.line;
  }
}

TEST_F(BatchFileTest, ReadsOnlyInsideTheFolderOfBatchFiles) {
  BatchDefaults defaults = WindowDefaults();
  // Setting the folder turns on the stricter rules, and relative names then start from it instead
  // of the working directory.
  defaults.files.folder = inside_.string();
  const std::string taps = BatchLine(R"({"coefs":[1,2,1]})", defaults);
  // The path comes back as the line wrote it, not in resolved form.
  const auto outside = [](const std::string& path) {
    return R"({"error":")" + path +
           R"(: lies outside the folder of batch files",)"
           R"("field":"coefs_file"})";
  };
  // A link is refused wherever it stands and wherever it leads, even inside.
  const auto link = [](const std::string& path) {
    return R"({"error":")" + path +
           R"(: meets a symbolic link: links in the folder of batch files are not followed",)"
           R"("field":"coefs_file"})";
  };
  // A ".." is allowed as long as the path stays inside: sub/../taps.txt does, while
  // sub/../../outside.txt climbs one level too far. An absolute path is fine if it lies in the
  // folder. The place is judged before the kind, so ../fifo is reported as outside and not as a
  // pipe. A zero byte must not cut the name short: the last row would otherwise read taps.txt.
  const BatchCase rows[] = {
      {R"({"coefs_file":"taps.txt"})", taps},
      {R"({"coefs_file":"sub/../taps.txt"})", taps},
      {R"({"coefs_file":"./sub//taps.txt"})", taps},
      {R"({"coefs_file":"@/inside/taps.txt"})", taps},
      {R"({"coefs_file":"@/inside/sub/taps.txt"})", taps},
      {R"({"coefs_file":"link-in"})", link("link-in")},
      {R"({"coefs_file":"link-out"})", link("link-out")},
      {R"({"coefs_file":"linked-sub/taps.txt"})", link("linked-sub/taps.txt")},
      {R"({"coefs_file":"sub/up/outside.txt"})", link("sub/up/outside.txt")},
      {R"({"coefs_file":"@/inside/link-in"})", link("@/inside/link-in")},
      {R"({"coefs_file":"../outside.txt"})", outside("../outside.txt")},
      {R"({"coefs_file":"sub/../../outside.txt"})", outside("sub/../../outside.txt")},
      {R"({"coefs_file":"@/inside/../outside.txt"})", outside("@/inside/../outside.txt")},
      {R"({"coefs_file":"@/outside.txt"})", outside("@/outside.txt")},
      {R"({"coefs_file":"/etc/passwd"})", outside("/etc/passwd")},
      {R"({"coefs_file":"../fifo"})", outside("../fifo")},
      {R"({"coefs_file":"missing.txt"})",
       R"({"error":"missing.txt: cannot be opened","field":"coefs_file"})"},
      {R"({"coefs_file":"sub"})", R"({"error":"sub: is a directory","field":"coefs_file"})"},
      {R"({"coefs_file":"taps.txt\u0000/../../outside.txt"})",
       R"({"error":"taps.txt\\x00/../../outside.txt: cannot be opened","field":"coefs_file"})"},
  };
  for (const BatchCase& row : rows) {
    EXPECT_EQ(BatchLine(At(row.line), defaults), At(row.answer)) << row.line;
  }
}

// What reading a line's file assumed is said in its answer, result or error, as "notes".
TEST_F(BatchFileTest, SaysWhatReadingTheLinesFileAssumedInNotes) {
  // With ";" between the items, the comma is read as a decimal point, so 1,000 means 1.000 and the
  // list is 1, 2, 3, not 1000, 2000, 3000.
  std::ofstream(inside_ / "th1.txt") << "1,000;2,000;3,000\n";
  BatchDefaults defaults = WindowDefaults();
  defaults.files.folder = inside_.string();
  const std::string notes = R"("notes":["th1.txt: read \",\" as the decimal point"]})";
  // The answer to the same integers given inline, with the notes added last.
  const auto with_notes = [&](const std::string& line) {
    std::string answer = BatchLine(line, defaults);
    // The closing brace comes off because the notes text brings its own.
    answer.pop_back();
    return answer + "," + notes;
  };
  // The second row shows that the notes survive an error in another field. The third file needs no
  // assumption, so its answer must have no notes key at all.
  const BatchCase rows[] = {
      {R"({"coefs_file":"th1.txt"})", with_notes(R"({"coefs":[1,2,3]})")},
      {R"({"id":1,"coefs_file":"th1.txt","decim":"x"})",
       with_notes(R"({"id":1,"coefs":[1,2,3],"decim":"x"})")},
      {R"({"coefs_file":"taps.txt"})", BatchLine(R"({"coefs":[1,2,1]})", defaults)},
  };
  for (const BatchCase& row : rows) {
    EXPECT_EQ(BatchLine(row.line, defaults), row.answer) << row.line;
  }
  // The expected strings above come from BatchLine itself, so this checks against fixed text that
  // the second row really is an error about decim.
  EXPECT_NE(rows[1].answer.find(R"("field":"decim",)" + notes), std::string::npos)
      << rows[1].answer;
}

TEST_F(BatchFileTest, TakesTheFolderOfBatchFilesFromTheCommandLine) {
  const std::string folder = "--batch-files=" + inside_.string();
  const testing::CliRun run = testing::RunWith(
      {"--batch", folder}, "{\"coefs_file\":\"taps.txt\"}\n{\"coefs_file\":\"../outside.txt\"}\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The inline list opens no file, so its expected answer can use defaults without a folder.
  EXPECT_EQ(run.out, BatchLine(R"({"coefs":[1,2,1]})", WindowDefaults()) + "\n" +
                         R"({"error":"../outside.txt: lies outside the folder of batch files",)"
                         R"("field":"coefs_file"})" +
                         "\n");
  // The option is refused without --batch and also when its folder does not exist. Both end with
  // status 2 before any answer is written, although a valid line is waiting in the input.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{folder}, {"--batch", "--batch-files", At("@/missing")}}) {
    const testing::CliRun refused = testing::RunWith(args, "{}\n");
    EXPECT_EQ(refused.status, 2) << args.back();
    EXPECT_EQ(refused.out, "") << args.back();
    EXPECT_TRUE(refused.err.starts_with("ventaric-cli: --batch-files")) << refused.err;
  }
}

#ifdef VENTARIC_CLI_PATH
// What bash prints running `script`, given at most 60 seconds.
std::string Bash(const std::string& script) {
  // The script is put between single quotes, so it must not contain one itself. Errors are joined
  // to the output, so an unexpected warning makes a comparison fail, and the time limit turns a
  // hang into a failed test.
  const std::string command = "timeout 60 bash -c '" + script + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot run bash";
  std::string out;
  char buffer[256];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST_F(BatchFileTest, AsAProgramNeverReadsItsStandardInputAsACoefficientFile) {
  const std::string cli = "\"" VENTARIC_CLI_PATH "\"";
  const std::string range = " --min 0 --max 1";  // no warning of the default range
  // Both paths name the program's own standard input, which holds these very lines. The third line
  // is there to show that the refused ones consumed nothing of the batch.
  std::ofstream(dir_ / "lines.jsonl") << "{\"coefs_file\":\"/dev/stdin\"}\n"
                                         "{\"coefs_file\":\"/proc/self/fd/0\"}\n{\"id\":3}\n";
  const std::string last = R"({"id":3,)" + kDefaultResult.substr(1) + "\n";
  const auto refused = [](const std::string& path, const std::string& why) {
    return R"({"error":")" + path + ": " + why + R"(","field":"coefs_file"})" + "\n";
  };
  // The exit status of a pipeline is that of its last command, so the 0 printed at the end belongs
  // to the program and not to cat.
  EXPECT_EQ(Bash("cat " + At("@/lines.jsonl") + " | " + cli + range + " --batch; echo $?"),
            refused("/dev/stdin", "is a pipe, not a regular file") +
                refused("/proc/self/fd/0", "is a pipe, not a regular file") + last + "0\n");
  // Redirected input is a regular file, so the check on the kind of file would let it pass. It has
  // to be recognized as standard input instead, hence the different message.
  EXPECT_EQ(Bash(cli + range + " --batch < " + At("@/lines.jsonl") + "; echo $?"),
            refused("/dev/stdin", "is standard input") +
                refused("/proc/self/fd/0", "is standard input") + last + "0\n");
}

TEST(CoefsFileOptionTest, AsAProgramStillReadsAPipeNamedOnTheCommandLine) {
  // Bash passes the <(...) part as the path of a pipe, so the rule against pipes must hold for
  // batch lines alone. The items are separated by blanks here, and the result must equal the
  // default answer because they are the default coefficients.
  EXPECT_EQ(Bash("\"" VENTARIC_CLI_PATH "\" --json --coefs-file <(printf \"3 0 -25 0 150 256*\")"),
            kDefaultResult + "\n");
}
#endif

}  // namespace
}  // namespace ventaric
