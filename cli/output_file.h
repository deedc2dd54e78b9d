#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ventaric {

/// Why `path` cannot be a file to write, before anything is written: it is empty, or it exists
/// and is not a regular file (a directory, a device, a FIFO). Symbolic links are followed.
std::optional<std::string> OutputPathFault(const std::string& path);

/// Whether two paths name the same file, as far as the file system can tell: the same existing
/// file, or the same path once made absolute and rid of "." and "..".
bool SamePath(const std::string& a, const std::string& b);

/// A file written whole or not at all: a temporary file created exclusively, under a short
/// unpredictable name, in the folder of the target (of the file a symbolic link names), then
/// renamed over the target by Commit. Until then the target is untouched; a file that is not
/// committed is removed with its temporary file.
class PendingFile {
 public:
  /// Opens the temporary file, or gives why it cannot ("is a directory", "cannot be written:
  /// <reason>").
  static std::variant<std::unique_ptr<PendingFile>, std::string> Open(const std::string& path);

  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  /// Where the file's content goes; a failed write leaves it failed.
  std::ostream& stream();

  /// Writes out what the stream holds, syncs and closes the temporary file; gives why it could
  /// not ("cannot be written: <reason>").
  std::optional<std::string> Finish();

  /// Finishes the file if that is still to do, then renames it over the target; gives why it
  /// could not, in which case the target is untouched.
  std::optional<std::string> Commit();

 private:
  struct State;
  explicit PendingFile(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

/// Writes `path` whole or not at all with what `write` puts into the stream; `write` gives a
/// message when it could not make the content, which is then also the result. Gives why the
/// file was not written, or nullopt.
std::optional<std::string> WriteFileWhole(
    const std::string& path, const std::function<std::optional<std::string>(std::ostream&)>& write);

}  // namespace ventaric
