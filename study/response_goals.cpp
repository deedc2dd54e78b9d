#include "study/response_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ventaric {
namespace {

std::vector<FrequencyBand> BandsOf(const std::vector<BandRequirement>& requirements) {
  std::vector<FrequencyBand> bands;
  bands.reserve(requirements.size());
  for (const BandRequirement& r : requirements) bands.push_back(r.band);
  return bands;
}

RequirementMargin MarginOf(bool stopband, size_t index, double required, const BandFigure& f) {
  const double margin = stopband ? f.db - required : required - f.db;
  return {stopband,       index,
          f.db,           required,
          f.reference_db, std::isnan(margin) ? -std::numeric_limits<double>::infinity() : margin};
}

std::string Db(double db) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", db);
  return text;
}

std::string MhzText(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", mhz);
  return text;
}

}  // namespace

ResponseBands ResponseGoals::Bands() const {
  return ResponseBands{BandsOf(stopbands), BandsOf(passbands), fs_mhz};
}

std::vector<RequirementMargin> MarginsOf(const ResponseGoals& goals,
                                         const ResponseFigures& figures) {
  std::vector<RequirementMargin> margins;
  for (size_t k = 0; k < goals.stopbands.size(); ++k) {
    margins.push_back(MarginOf(true, k, goals.stopbands[k].db, figures.stopbands[k]));
  }
  for (size_t k = 0; k < goals.passbands.size(); ++k) {
    margins.push_back(MarginOf(false, k, goals.passbands[k].db, figures.passbands[k]));
  }
  return margins;
}

bool MeetsAll(const std::vector<RequirementMargin>& margins) {
  return std::all_of(margins.begin(), margins.end(),
                     [](const RequirementMargin& m) { return m.margin_db >= 0.0; });
}

std::optional<RequirementMargin> WorstMargin(const std::vector<RequirementMargin>& margins) {
  if (margins.empty()) return std::nullopt;
  return *std::min_element(margins.begin(), margins.end(),
                           [](const RequirementMargin& a, const RequirementMargin& b) {
                             return a.margin_db < b.margin_db;
                           });
}

std::string MarginText(const RequirementMargin& margin, const ResponseGoals& goals) {
  const BandRequirement& r =
      margin.stopband ? goals.stopbands[margin.index] : goals.passbands[margin.index];
  std::string text =
      std::string(margin.stopband ? "stopband " : "passband ") + std::to_string(margin.index + 1) +
      " (" + MhzText(r.band.low_mhz) + ":" + MhzText(r.band.high_mhz) + " MHz) " +
      (margin.stopband ? "attenuation " : "ripple ") + Db(margin.reached_db) + " dB, needs " +
      (margin.stopband ? "at least " : "at most ") + Db(margin.required_db) + " dB";
  if (margin.margin_db < 0.0) text += " (" + Db(-margin.margin_db) + " dB short)";
  return text;
}

}  // namespace ventaric
