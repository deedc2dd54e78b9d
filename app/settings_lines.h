#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace ventaric {

/// The lines read from a text file, 8-bit as stored, without their line ends.
struct TextLines {
  std::vector<std::string> lines;
  bool complete = true;  ///< false when a read error ended the reading early
};

/// Reads at most `max_lines` lines ended by CR LF, LF or CR; no value when the file cannot be
/// opened.
std::optional<TextLines> ReadTextLines(const QString& path, size_t max_lines);

/// Replaces the file with `lines`, each ended by CR LF. The file changes only when every line
/// was written; returns whether it did.
bool WriteTextLines(const QString& path, const std::vector<std::string>& lines);

}  // namespace ventaric
