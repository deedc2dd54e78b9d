#include "coefs/open_beneath.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/temp_dir_test.h"

namespace ventaric {
namespace {

namespace fs = std::filesystem;

// A folder "root" holding a file, a subfolder and links of every kind; beside it a file that
// must never be reached from it.
class OpenBeneathTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    root_ = dir_ / "root";
    fs::create_directories(root_ / "sub" / "deeper");
    std::ofstream(root_ / "taps.txt") << "inside";
    std::ofstream(root_ / "sub" / "deeper" / "taps.txt") << "deeper";
    std::ofstream(dir_ / "secret.txt") << "outside";
    fs::create_symlink("taps.txt", root_ / "link-in");
    fs::create_symlink("../secret.txt", root_ / "link-out");
    fs::create_symlink(dir_ / "secret.txt", root_ / "absolute-link");
    fs::create_symlink("sub", root_ / "linked-sub");
    fs::create_symlink("..", root_ / "sub" / "up");
    folder_ = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder_, 0);
  }
  void TearDown() override {
    ::close(folder_);
    TempDirTest::TearDown();
  }

  fs::path root_;
  int folder_ = -1;
};

std::string ReadAll(int fd) {
  std::array<char, 64> buffer{};
  const ssize_t n = ::read(fd, buffer.data(), buffer.size());
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// Both ways of opening give the same answer: the kernel's openat2 and the walk it falls back
// on. A link is refused wherever it leads; ".." may not climb above the folder.
TEST_F(OpenBeneathTest, OpensOnlyBeneathTheFolderAndFollowsNoLink) {
  struct Row {
    std::string path;
    int error;            ///< 0: opened
    std::string content;  ///< what the file opened holds
  };
  const Row rows[] = {
      {"taps.txt", 0, "inside"},
      {"./sub/deeper/../../taps.txt", 0, "inside"},
      {"sub//deeper/taps.txt", 0, "deeper"},
      {"link-in", ELOOP, ""},
      {"link-out", ELOOP, ""},
      {"absolute-link", ELOOP, ""},
      {"linked-sub/deeper/taps.txt", ELOOP, ""},
      {"sub/up/taps.txt", ELOOP, ""},
      {"../secret.txt", EXDEV, ""},
      {"sub/../../secret.txt", EXDEV, ""},
      {(dir_ / "secret.txt").string(), EXDEV, ""},
      {"missing.txt", ENOENT, ""},
      {"taps.txt/x", ENOTDIR, ""},
  };
  for (const auto& [name, open] :
       {std::pair{"openat2", &OpenBeneath}, std::pair{"walk", &WalkBeneath}}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(name) + " " + row.path);
      const OpenedBeneath opened = open(folder_, row.path, O_RDONLY | O_NONBLOCK);
      EXPECT_EQ(opened.error, row.error);
      EXPECT_EQ(opened.file.get() >= 0, row.error == 0);
      if (row.error == 0) {
        EXPECT_EQ(ReadAll(opened.file.get()), row.content);
      }
      // A descriptor only to look at the file refuses a last link too.
      const OpenedBeneath probe = open(folder_, row.path, O_PATH);
      EXPECT_EQ(probe.error, row.error);
    }
  }
}

}  // namespace
}  // namespace ventaric
