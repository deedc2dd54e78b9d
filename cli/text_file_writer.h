#pragma once

#include <string>

namespace ventaric {

/// Writes `text` to `path` whole or not at all: into a temporary file beside it, then renamed
/// over it. False when the folder cannot be written or the disk is full.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace ventaric
