/*
 * Turns the outcome of a requirement search into JSON when a design was chosen, or into one
 * sentence when none was. OutcomeJson reads smallest_bits unconditionally, so it needs an outcome
 * that has one; FailureLine reads the failure and looks up what the real-valued filter reaches for
 * the same requirement. The reference and the candidates share one margin helper, so their margins
 * have the same keys. Most missing values become null, while a missing reference_db is left out.
 */
#include "cli/meet_output.h"

#include <cstdio>

#include "block/block_methods.h"
#include "estimate/form_table.h"

namespace ventaric {
namespace {

std::string Fixed(double value, int decimals) {
  char text[48];
  // snprintf stops at 47 characters, so a huge value loses its tail instead of running past the
  // buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string BlockName(const MeetCandidate& c) { return c.block ? BlockMethodName(*c.block) : "-"; }

nlohmann::ordered_json MarginJson(const RequirementMargin& m) {
  // The index counts from 0 in the search and from 1 in the output: index 0 is written as 1.
  nlohmann::ordered_json j = {{"band", m.stopband ? "stopband" : "passband"},
                              {"index", m.index + 1},
                              {"reached_db", m.reached_db},
                              {"required_db", m.required_db},
                              {"margin_db", m.margin_db}};
  if (m.reference_db) j["reference_db"] = *m.reference_db;
  return j;
}

nlohmann::ordered_json CandidateJson(const MeetCandidate& c) {
  nlohmann::ordered_json margins = nlohmann::ordered_json::array();
  for (const RequirementMargin& m : c.margins) margins.push_back(MarginJson(m));
  // A missing block is null here, not the "-" of BlockName, which is meant for text.
  nlohmann::ordered_json j = {
      {"bits", c.bits},
      {"scale", c.scale},
      {"full_scale", c.full_scale},
      {"digits", c.digits},
      {"form", FormName(c.form)},
      {"block", c.block ? nlohmann::ordered_json(BlockName(c)) : nlohmann::ordered_json()},
      {"latency", c.result.trace.graph.latency},
      {"area_sqmm", c.result.area_sqmm},
      {"power_uw", c.result.power_uw},
      {"pareto", c.pareto},
      {"coefs", c.result.trace.params.coefs},
      {"margins", margins}};
  // Hz become MHz: 250e6 is written as 250.
  j["fmax_mhz"] = c.fmax_hz ? nlohmann::ordered_json(*c.fmax_hz * 1e-6) : nlohmann::ordered_json();
  return j;
}

}  // namespace

nlohmann::ordered_json OutcomeJson(const MeetOutcome& outcome) {
  nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
  for (const MeetCandidate& c : outcome.candidates) candidates.push_back(CandidateJson(c));
  nlohmann::ordered_json word_lengths = nlohmann::ordered_json::array();
  for (const WordLengthDigits& w : outcome.word_lengths) {
    // Without a best entry both best fields are null, so the keys are the same for each word
    // length.
    word_lengths.push_back(
        {{"bits", w.bits},
         {"full_scale_digits", w.full_scale_digits},
         {"full_scale_meets", w.full_scale_meets},
         {"best_digits", w.best ? nlohmann::ordered_json(w.best->digits) : nullptr},
         {"best_scale", w.best ? nlohmann::ordered_json(w.best->scale) : nullptr}});
  }
  nlohmann::ordered_json reference = nlohmann::ordered_json::array();
  for (const RequirementMargin& m : outcome.reference) reference.push_back(MarginJson(m));
  return {{"smallest_bits", *outcome.smallest_bits},
          {"chosen", outcome.chosen ? nlohmann::ordered_json(*outcome.chosen) : nullptr},
          {"word_lengths", word_lengths},
          {"reference", reference},
          {"candidates", candidates}};
}

std::string FailureLine(const MeetOutcome& outcome, const ResponseGoals& goals) {
  if (!outcome.failure) return "no design meets the requirements";
  std::string line = "nothing meets the requirements: at " + std::to_string(outcome.failure_bits) +
                     " bits, " + MarginText(*outcome.failure, goals);
  // The reference holds the stopbands first and the passbands after them: with two stopbands, the
  // passband of index 0 is reference[2].
  const RequirementMargin& real =
      outcome
          .reference[outcome.failure->stopband ? outcome.failure->index
                                               : goals.stopbands.size() + outcome.failure->index];
  return line + "; the real-valued filter reaches " + Fixed(real.reached_db, 2) + " dB";
}

}  // namespace ventaric
