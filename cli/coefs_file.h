#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cli/file_text.h"

namespace ventaric {

/// The coefficient list a file holds, as a text for the coefficient field: the .coe form when
/// the file has a "key = value" statement, else the list syntax with line breaks as
/// separators (see ListFromCoe and ListFromLines).
std::variant<std::string, FileError> CoefsFromFileText(std::string_view content);

/// Reads the coefficient file at `path` (at most 64 MiB) and gives its list.
std::variant<std::string, FileError> ReadCoefsFile(const std::string& path);

/// "<path>:<line>: <message>", or "<path>: <message>" for a fault of the whole file.
std::string FileErrorText(const std::string& path, const FileError& error);

}  // namespace ventaric
