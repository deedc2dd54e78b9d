#include "cli/coefs_file.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "cli/coe_file.h"
#include "cli/field_message.h"
#include "cli/list_file.h"

namespace ventaric {
namespace {

constexpr size_t kMaxFileSize = size_t{64} << 20;

}  // namespace

std::variant<std::string, FileError> CoefsFromFileText(std::string_view content) {
  if (BlankHashComments(content).find('=') != std::string::npos) return ListFromCoe(content);
  return ListFromLines(content);
}

std::variant<std::string, FileError> ReadCoefsFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return FileError{0, "is a directory"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileError{0, "cannot be opened"};
  std::string content;
  std::array<char, 65536> chunk;
  while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
    content.append(chunk.data(), static_cast<size_t>(file.gcount()));
    if (content.size() > kMaxFileSize) return FileError{0, "is larger than 64 MiB"};
  }
  if (file.bad()) return FileError{0, "cannot be read"};
  return CoefsFromFileText(content);
}

std::string FileErrorText(const std::string& path, const FileError& error) {
  const std::string where = error.line > 0 ? ":" + std::to_string(error.line) : "";
  return Escape(path) + where + ": " + error.message;
}

}  // namespace ventaric
