#include "study/response_bands.h"

#include <cstdio>
#include <optional>

#include "syntax/field_message.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

std::string MhzText(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", mhz);
  return text;
}

std::optional<double> Frequency(std::string_view text) {
  const ParsedReal parsed = ParseReal(text);
  if (parsed.status != RealStatus::kValid) return std::nullopt;
  return parsed.value;
}

Error NotABand(const std::string& text) {
  return {"", std::nullopt, Quote(text) + " is not F1:F2 (two frequencies in MHz)"};
}

/// The band of `text`, or why it is none. `fs_mhz` is absent when the sample rate does not read.
Expected<FrequencyBand> ReadBand(const std::string& text, std::optional<double> fs_mhz) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return NotABand(text);
  const std::optional<double> low = Frequency(std::string_view(text).substr(0, colon));
  const std::optional<double> high = Frequency(std::string_view(text).substr(colon + 1));
  if (!low || !high) return NotABand(text);
  if (*low > *high)
    return Error{"", std::nullopt, Quote(text) + " is reversed: F1 must lie below F2"};
  if (*low == *high)
    return Error{"", std::nullopt, Quote(text) + " is empty: F1 must lie below F2"};
  if (!fs_mhz) return FrequencyBand{*low, *high, {}};
  if (!(*fs_mhz > 0))
    return Error{"", std::nullopt,
                 Quote(text) + " cannot be measured: the sample rate is not positive"};
  const double nyquist = *fs_mhz / 2;
  if (*low < 0 || *high > nyquist) {
    return Error{
        "", std::nullopt,
        Quote(text) + " lies outside 0 to " + MhzText(nyquist) + " MHz (half the sample rate)"};
  }
  return FrequencyBand{*low, *high, {*low / *fs_mhz, *high / *fs_mhz}};
}

std::optional<Error> ReadKind(std::string_view kind, const std::vector<std::string>& texts,
                              std::optional<double> fs_mhz, std::vector<FrequencyBand>& bands) {
  for (const std::string& text : texts) {
    Expected<FrequencyBand> band = ReadBand(text, fs_mhz);
    if (!band) return Error{std::string(kind), std::nullopt, std::move(band).error().message};
    bands.push_back(band.value());
  }
  return std::nullopt;
}

}  // namespace

Expected<ResponseBands> ReadBands(const std::vector<std::string>& stopbands,
                                  const std::vector<std::string>& passbands,
                                  std::string_view fs_text, int64_t interp) {
  const size_t given = stopbands.size() + passbands.size();
  if (given > kMaxBands) {
    // The kind whose bands go past the bound is the one at fault.
    return Error{stopbands.size() > kMaxBands ? "stopband" : "passband", std::nullopt,
                 std::to_string(given) + " bands given: at most " + std::to_string(kMaxBands) +
                     " stopbands and passbands together are measured"};
  }
  std::optional<double> fs_mhz = Frequency(fs_text);
  if (fs_mhz) *fs_mhz *= static_cast<double>(interp);
  ResponseBands bands;
  bands.fs_mhz = fs_mhz.value_or(0.0);
  if (auto fault = ReadKind("stopband", stopbands, fs_mhz, bands.stopbands)) return *fault;
  if (auto fault = ReadKind("passband", passbands, fs_mhz, bands.passbands)) return *fault;
  return bands;
}

}  // namespace ventaric
