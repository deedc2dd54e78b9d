#include "coefs/batch_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "coefs/regular_file.h"

namespace ventaric {
namespace {

namespace fs = std::filesystem;

bool LiesWithin(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
         folder.end();
}

/// The path with every symbolic link and "." or ".." resolved, when it lies in the folder.
std::variant<std::string, FileError> PathInFolder(const std::string& path,
                                                  const std::string& folder) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return FileError{0, "cannot be opened: the folder of batch files is gone"};
  const fs::path resolved = fs::weakly_canonical(root / path, error);
  if (error) return FileError{0, "cannot be opened"};
  if (!LiesWithin(resolved, root)) return FileError{0, "lies outside the folder of batch files"};
  return resolved.string();
}

}  // namespace

std::variant<std::string, FileError> ReadBatchFile(const std::string& path, const BatchFiles& files,
                                                   size_t max_bytes) {
  if (!files.folder) return ReadRegularFile(path, max_bytes);
  if (path.empty() || path.find('\0') != std::string::npos) {
    return FileError{0, "cannot be opened"};
  }
  std::variant<std::string, FileError> resolved = PathInFolder(path, *files.folder);
  if (auto* fault = std::get_if<FileError>(&resolved)) return std::move(*fault);
  return ReadRegularFile(std::get<std::string>(resolved), max_bytes);
}

}  // namespace ventaric
