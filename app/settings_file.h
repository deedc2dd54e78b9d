#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

namespace ventaric {

/// Number of input boxes whose texts the settings file keeps.
inline constexpr size_t kBoxCount = 17;

/// The window's state as the settings file stores it. Texts are indexed by Field (check
/// order) and hold the boxes' 8-bit texts exactly, valid or not.
struct WindowState {
  int left = 0;
  int top = 0;
  int width = 0;  ///< outer width in pixels
  int style_index = 0;
  std::array<std::string, kBoxCount> texts;
};

/// What a settings file restores. An empty entry leaves its setting as it is.
struct StoredSettings {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  bool fit_to_monitor = false;  ///< the position lines were read; move fully onto a monitor
  std::optional<int> style_index;
  std::array<std::optional<std::string>, kBoxCount> texts;
};

/// Reads the settings file at `path`; no value when it cannot be opened. Lines missing at the
/// end of the file read as empty lines; a read error leaves every later setting unread.
std::optional<StoredSettings> ReadSettings(const QString& path);

/// Writes the 21 lines of `state` to `path`, replacing the file only when all were written.
bool WriteSettings(const QString& path, const WindowState& state);

}  // namespace ventaric
