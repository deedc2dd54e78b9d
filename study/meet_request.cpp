/*
 * Turns the texts of a search for filter designs into the MeetRequest that Meet works on.
 * ReadMeetLines splits a dialog's lines into words, fills a MeetInputs and hands it to
 * ReadMeetRequest, so both entry points share the same checks. Reading stops at the first fault,
 * which is returned with the place it belongs to, so the order of the steps decides which of
 * several faults is reported.
 */
#include "study/meet_request.h"

#include <sstream>

#include "model/quoted_text.h"
#include "study/estimate_texts.h"
#include "study/pipeline_request.h"
#include "study/response_reference.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

Error FaultAt(std::string place, std::string message) {
  return Error{std::move(place), std::nullopt, std::move(message)};
}

/// The requirements of one kind of band, or why they do not read.
Expected<std::vector<BandRequirement>> Requirements(const std::vector<FrequencyBand>& bands,
                                                    const std::vector<std::string>& texts,
                                                    const std::string& place,
                                                    const std::string& kind) {
  // The counts must agree before the loop below, which indexes `texts` by band. Two stopbands with
  // one level are refused, while no bands with no levels pass and give an empty list, so a request
  // may constrain only one kind of band.
  if (texts.size() != bands.size()) {
    return FaultAt(place, "gives " + std::to_string(texts.size()) + " values for " +
                              std::to_string(bands.size()) + " --" + kind +
                              " bands: one per band, in the order given");
  }
  std::vector<BandRequirement> requirements;
  for (size_t k = 0; k < bands.size(); ++k) {
    const ParsedReal db = ParseReal(texts[k]);
    // Written as !(value > 0) so that a NaN is refused along with zero and negative levels; 1000
    // itself is accepted.
    if (db.status != RealStatus::kValid || !(db.value > 0) || db.value > 1000) {
      return FaultAt(place, Quote(texts[k]) + " is not a level in dB above 0 and at most 1000");
    }
    requirements.push_back({bands[k], db.value});
  }
  return requirements;
}

/// The words of `line` between spaces.
std::vector<std::string> Words(const std::string& line) {
  // Extraction skips runs of whitespace, so "60  40" gives two words and a blank line gives none.
  std::istringstream words(line);
  std::vector<std::string> list;
  for (std::string word; words >> word;) list.push_back(word);
  return list;
}

}  // namespace

Expected<ResponseGoals> ReadResponseGoals(const ResponseBands& bands, const MeetTexts& texts) {
  if (bands.empty()) {
    return FaultAt("meet",
                   "needs a requirement: --stopband F1:F2 --min-attenuation DB or "
                   "--passband F1:F2 --max-ripple DB");
  }
  ResponseGoals goals;
  goals.fs_mhz = bands.fs_mhz;
  Expected<std::vector<BandRequirement>> stop =
      Requirements(bands.stopbands, texts.min_attenuation, "min-attenuation", "stopband");
  if (!stop) return std::move(stop).error();
  Expected<std::vector<BandRequirement>> pass =
      Requirements(bands.passbands, texts.max_ripple, "max-ripple", "passband");
  if (!pass) return std::move(pass).error();
  goals.stopbands = std::move(stop).value();
  goals.passbands = std::move(pass).value();
  return goals;
}

Expected<MeetObjective> ReadObjective(const std::optional<std::string>& text) {
  if (!text || *text == "area") return MeetObjective::kArea;
  if (*text == "power") return MeetObjective::kPower;
  return FaultAt("minimise", Quote(*text) + " is not area or power");
}

Expected<MeetRequest> ReadMeetRequest(const MeetInputs& inputs, std::istream& in) {
  Expected<ResponseGoals> goals = ReadResponseGoals(inputs.bands, inputs.requirements);
  if (!goals) return std::move(goals).error();
  const Expected<MeetObjective> objective = ReadObjective(inputs.requirements.minimise);
  if (!objective) return objective.error();
  // The source is loaded only after the bands and the objective have been read, so a fault in
  // those leaves `in` untouched.
  Expected<CoefItems> items = LoadCoefItems(inputs.source, in);
  if (!items) return std::move(items).error();
  Expected<InputValues> values = ReadValues(inputs.texts, {1});
  if (!values) return std::move(values).error();
  MeetRequest request;
  request.taps = ReferenceTaps(items.value());
  request.values = std::move(values).value();
  // Has to follow the assignment of the whole `values`, which would overwrite it. The coefficients
  // in there do not matter: EstimateJob replaces them with the integers of each candidate.
  request.values.filter.interp = inputs.interp;
  request.goals = std::move(goals).value();
  request.minimise = *objective;
  request.timing = inputs.timing;
  // The text is read before its conditions are checked, so an unreadable clock is reported as such
  // even without a library. With timing and no clock, the search still works out each candidate's
  // fmax but pipelines nothing.
  if (inputs.clock) {
    const Expected<double> clock = ReadClockHz(*inputs.clock);
    if (!clock) return clock.error();
    if (!request.timing) return FaultAt("clock", "needs --liberty: a library's delays");
    if (inputs.interp > 1) return FaultAt("clock", "an interpolator is not pipelined to a clock");
    request.clock_hz = *clock;
  }
  return request;
}

Expected<MeetRequest> ReadMeetLines(const FieldTexts& texts, const MeetLines& lines,
                                    std::optional<CellTiming> timing, int64_t interp) {
  Expected<ResponseBands> bands = ReadBands(Words(lines.stopbands), Words(lines.passbands),
                                            texts[static_cast<size_t>(Field::kFs)], interp);
  if (!bands) return std::move(bands).error();
  MeetInputs inputs;
  inputs.texts = texts;
  inputs.source.text = texts[static_cast<size_t>(Field::kCoefs)];
  inputs.bands = std::move(bands).value();
  inputs.requirements = {Words(lines.min_attenuation), Words(lines.max_ripple), lines.minimise};
  inputs.timing = timing;
  inputs.interp = interp;
  // A line of nothing but spaces counts as no clock. `minimise`, in contrast, is always set above,
  // so ReadObjective's default for an absent text does not apply to a dialog: its line must say
  // area or power.
  if (!Words(lines.clock).empty()) inputs.clock = lines.clock;
  std::istringstream no_input;  // the coefficient text is read, never a file
  return ReadMeetRequest(inputs, no_input);
}

}  // namespace ventaric
