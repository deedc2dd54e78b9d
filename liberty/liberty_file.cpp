#include "liberty/liberty_file.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "liberty/liberty_parser.h"

namespace ventaric {
namespace {

struct Preset {
  std::string_view name;
  std::string_view path;
  std::string_view package;
};

constexpr std::array<Preset, 3> kPresets{{
    {"osu018", "/usr/share/qflow/tech/osu018/osu018_stdcells.lib", "qflow-tech-osu018"},
    {"osu035", "/usr/share/qflow/tech/osu035/osu035_stdcells.lib", "qflow-tech-osu035"},
    {"osu050", "/usr/share/qflow/tech/osu050/osu05_stdcells.lib", "qflow-tech-osu050"},
}};

const Preset* FindPreset(std::string_view name) {
  for (const Preset& preset : kPresets) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

std::string FaultLine(const std::string& name, const LibertyFault& fault) {
  if (fault.line == 0) return name + ": " + fault.message;
  return name + ":" + std::to_string(fault.line) + ": " + fault.message;
}

/// Why a file was not read.
struct ReadFault {
  std::string message;
};

/// The text of a regular file of at most kMaxLibertyBytes, or why not.
std::variant<std::string, ReadFault> ReadText(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return ReadFault{path + ": no such file"};
  if (!std::filesystem::is_regular_file(status)) return ReadFault{path + ": not a regular file"};
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return ReadFault{path + ": cannot be read"};
  if (size > kMaxLibertyBytes) return ReadFault{path + ": larger than 64 MiB"};
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) return ReadFault{path + ": cannot be read"};
  return text;
}

}  // namespace

std::optional<std::string> LibertyPresetPath(std::string_view name) {
  const Preset* preset = FindPreset(name);
  if (preset == nullptr) return std::nullopt;
  return std::string(preset->path);
}

std::variant<LibraryFigures, std::string> LibertyTextFigures(std::string_view text,
                                                             const std::string& name,
                                                             const LibertySettings& settings) {
  std::variant<LibertyGroup, LibertyFault> group = ParseLibertyText(text);
  if (const auto* fault = std::get_if<LibertyFault>(&group)) return FaultLine(name, *fault);
  std::variant<LibertyLibrary, LibertyFault> library = ReadLibrary(std::get<LibertyGroup>(group));
  if (const auto* fault = std::get_if<LibertyFault>(&library)) return FaultLine(name, *fault);
  const LibertyLibrary& cells = std::get<LibertyLibrary>(library);
  auto chosen = ChooseCells(cells, settings.cells);
  if (const auto* fault = std::get_if<LibertyFault>(&chosen)) return FaultLine(name, *fault);
  auto figures = FiguresOf(cells, std::get<std::array<ChosenCell, 4>>(chosen), settings.activity);
  if (const auto* fault = std::get_if<LibertyFault>(&figures)) return FaultLine(name, *fault);
  return std::move(std::get<LibraryFigures>(figures));
}

std::variant<LibraryFigures, std::string> LibertyCellFigures(const std::string& path,
                                                             const LibertySettings& settings) {
  const Preset* preset = FindPreset(path);
  const std::string file = preset != nullptr ? std::string(preset->path) : path;
  std::variant<std::string, ReadFault> text = ReadText(file);
  if (const auto* fault = std::get_if<ReadFault>(&text)) {
    if (preset == nullptr) return fault->message;
    return std::string(preset->name) + ": " + fault->message + " (install the Debian package " +
           std::string(preset->package) + ")";
  }
  return LibertyTextFigures(std::get<std::string>(text), file, settings);
}

}  // namespace ventaric
