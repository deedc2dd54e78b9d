#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "coefs/file_text.h"

namespace ventaric {

/// The content of the regular file at `path`, of at most `max_bytes` bytes. Anything else is
/// refused without being read: a directory, a pipe or FIFO (without waiting for a writer), a
/// device, a socket, and the file that standard input reads. The fault (line 0) says why in a
/// few words.
std::variant<std::string, FileError> ReadRegularFile(const std::string& path, size_t max_bytes);

}  // namespace ventaric
