#include "cli/run_cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ventaric {
namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunWith(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "ventaric-cli");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

const std::string kDefaultJson =
    R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"29.4"})"
    "\n";

TEST(RunCliTest, WritesTheDefaultEstimateAsATable) {
  const CliRun run = RunWith({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "             INV    HA    FA    FF\n"
            "#cells        11    11    13    12\n"
            "weighted      11    11    13    13\n"
            "area      0.003204 sqmm\n"
            "power     29.4 uW\n");
}

TEST(RunCliTest, ReadsEachOptionThroughItsFieldSyntax) {
  struct Row {
    std::vector<std::string> args;
    std::string json;
  };
  const Row rows[] = {
      {{"--json"}, kDefaultJson},
      {{"--json", "--fs", "20"},
       R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"58.8"})"
       "\n"},
      {{"--json", "--decim=1", "--gain=-0,5"},
       R"({"cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54"})"
       "\n"},
      {{"--json", "--area-ratio", "2,5", "--coefs=*256,150,0,-25,0,3"},
       R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.00534","power":"29.4"})"
       "\n"},
      {{"--json", "--inv-area=0", "--ha-area=0", "--fa-area=0", "--ff-area=1e3", "--inv-power=0",
        "--ha-power=0", "--fa-power=0", "--ff-power=1"},
       R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.018","power":"130"})"
       "\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunWith(row.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, row.json);
  }
}

TEST(RunCliTest, NamesTheOptionAndQuotesTheTextOfTheFirstFault) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {{"--decim", "0"}, "ventaric-cli: --decim: \"0\" is not a positive integer\n"},
      {{"--ff-power=x", "--decim=0"}, "ventaric-cli: --decim: \"0\" is not a positive integer\n"},
      {{"--coefs=1,2*3"}, "ventaric-cli: --coefs: \"1,2*3\" is not a valid coefficient list\n"},
      {{"--fs=1e400"}, "ventaric-cli: --fs: \"1e400\": Floating point overflow\n"},
      {{"--gain=1e19"}, "ventaric-cli: --gain: \"1e19\": Invalid floating point operation\n"},
      {{"--power-ratio", "1\n2"}, "ventaric-cli: --power-ratio: \"1\\n2\" is not a number\n"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunWith(row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

TEST(RunCliTest, RefusesUnknownOptionsAndClashesOnOneLine) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--speed=3"},
                                               {"--coefs=1", "--coefs-file=x"},
                                               {"--batch", "--fs=20"},
                                               {"--decim"},
                                               {"stray"}}) {
    const CliRun run = RunWith(args);
    EXPECT_EQ(run.status, 2) << args.front();
    EXPECT_TRUE(run.err.starts_with("ventaric-cli: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST(RunCliTest, ReportsAnUnreadableCoefficientFile) {
  const CliRun run = RunWith({"--coefs-file", "/nonexistent/taps.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "ventaric-cli: --coefs-file: /nonexistent/taps.txt: cannot be opened\n");
}

TEST(RunCliTest, ExplainsEachOptionWithItsDefaultAndTheNotations) {
  const CliRun run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* expected :
       {"$ or 0x for hexadecimal", "a,b,c* or *c,b,a = a,b,c,b,a",
        "a,b,c,* or *,c,b,a = a,b,c,c,b,a", "3,0,-25,0,150,256*", "--inv-power", "0.03",
        "--power-ratio", "--coefs-file", "--batch", "--json"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
  }
}

TEST(RunCliTest, AnswersABatchFromStandardInput) {
  const CliRun run = RunWith({"--batch"}, "{}\n{\"decim\":\"0\"}\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kDefaultJson + R"({"error":"\"0\" is not a positive integer","field":"decim"})"
                                    "\n");
}

TEST(RunCliTest, FailsWhenItsOutputCannotBeWritten) {
  struct Row {
    std::vector<std::string> args;
    std::string input;
  };
  const Row rows[] = {{{}, ""}, {{"--json"}, ""}, {{"--help"}, ""}, {{"--batch"}, "{}\n{}\n"}};
  for (const Row& row : rows) {
    std::vector<std::string> args = row.args;
    args.insert(args.begin(), "ventaric-cli");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::istringstream in(row.input);
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    const std::string what = args.size() > 1 ? args[1] : "no options";
    EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err), 2) << what;
    EXPECT_EQ(err.str(), "ventaric-cli: cannot write to standard output\n") << what;
  }
}

#ifdef VENTARIC_CLI_PATH
// Runs `script` with bash and gives what it prints.
std::string Shell(const std::string& script) {
  const std::string command = "bash -c '" + script + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[256];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(RunCliTest, AsAProgramExitsWithAnErrorWhenItsOutputIsGone) {
  const std::string cli = "\"" VENTARIC_CLI_PATH "\"";
  struct Row {
    const char* what;
    std::string script;
  };
  // With SIGPIPE ignored a batch would otherwise read all of its 100000 lines.
  const Row rows[] = {
      {"full disk", cli + " --json >/dev/full; echo $?"},
      {"closed output", cli + " --json >&-; echo $?"},
      {"help to a full disk", cli + " --help >/dev/full; echo $?"},
      {"batch into a closed pipe",
       "trap \"\" PIPE; yes {} 2>/dev/null | head -n 100000 2>/dev/null | " + cli +
           " --batch | (exec 0<&-); echo ${PIPESTATUS[2]}"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Shell(row.script), "ventaric-cli: cannot write to standard output\n2\n") << row.what;
  }
}

TEST(RunCliTest, AsAProgramAnswersTheLinesAroundOneThatRunsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under a memory limit";
#endif
  // Sixteen million mirrored taps need far more than the 150 MB the program may take; the
  // line itself stays below the line cap.
  std::string taps = "1";
  for (int i = 1; i < 8000000; ++i) taps += ",1";
  taps += "*";
  const std::string path = testing::TempDir() + "/ventaric-oom.jsonl";
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "{}\n{\"coefs\":\"%s\"}\n{\"decim\":\"1\"}\n", taps.c_str());
  std::fclose(file);
  const std::string out =
      Shell("ulimit -v 150000; \"" VENTARIC_CLI_PATH "\" --batch < " + path + "; echo $?");
  EXPECT_EQ(out,
            kDefaultJson +
                R"({"error":"not enough memory to answer this line"})"
                "\n"
                R"({"cells":[11,11,13,10],"weighted":[11,11,13,10],"area":"0.002964","power":"54"})"
                "\n0\n");
}

TEST(RunCliTest, RunsAsAProgram) {
  const std::string command = "printf '{\"fs\":\"20\"}\\n[]\\n' | '" VENTARIC_CLI_PATH "' --batch";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out,
            R"({"cells":[11,11,13,12],"weighted":[11,11,13,13],"area":"0.003204","power":"58.8"})"
            "\n"
            R"({"error":"line is not a JSON object"})"
            "\n");
}
#endif

}  // namespace
}  // namespace ventaric
