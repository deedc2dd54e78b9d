#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "coefs/file_text.h"

namespace ventaric {

/// Where the files that batch lines name may lie.
struct BatchFiles {
  std::optional<std::string> folder;  ///< the only folder, when given; else anywhere
};

/// The content of the file a batch line names, read as ReadRegularFile reads it. With a folder,
/// a relative path is taken inside it, and a path that resolves outside it (symbolic links
/// followed) is refused.
std::variant<std::string, FileError> ReadBatchFile(const std::string& path, const BatchFiles& files,
                                                   size_t max_bytes);

}  // namespace ventaric
