#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "block/block_choice.h"
#include "model/cell_timing.h"
#include "study/estimate_texts.h"
#include "study/response_goals.h"
#include "study/scale_search.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The smallest word length the search tries.
inline constexpr int kMinSearchBits = 2;

/// What the search minimises among the designs that meet the requirements.
enum class MeetObjective { kArea, kPower };

/// The requirements and what the search may try to meet them.
struct MeetRequest {
  std::vector<double> taps;  ///< the real-valued filter, in tap order
  InputValues values;        ///< every other field (range, decimation, cells); coefs are replaced
  ResponseGoals goals;
  MeetObjective minimise = MeetObjective::kArea;
  std::optional<double> clock_hz;    ///< with `timing`: each form pipelined to meet it
  std::optional<CellTiming> timing;  ///< the library's delays: fmax of every candidate
  std::vector<FilterForm> forms;     ///< the forms tried; empty: every form
  std::vector<BlockMethod> blocks = {BlockMethod::kCse, BlockMethod::kDepth, BlockMethod::kAdders,
                                     BlockMethod::kCells};
  int extra_bits = 2;  ///< word lengths estimated above the smallest that meets
  int max_bits = 32;   ///< the largest word length tried
  ScaleRange scales;
  unsigned workers = 0;  ///< threads of the search; 0: one per hardware thread
};

/// How a caller follows the search: `progress(done, total)` after each task, called from the
/// search's threads one at a time; the search stops early once `*cancel` is set.
struct MeetControl {
  std::function<void(size_t done, size_t total)> progress;
  const std::atomic<bool>* cancel = nullptr;
};

/// One design that meets the requirements: a quantization, a form, a block method (for a form
/// with a multiplier block) and the pipelining, with its estimate.
struct MeetCandidate {
  int bits = 0;
  double scale = 0.0;
  bool full_scale = false;  ///< the scale --quantize gives at these bits
  int64_t digits = 0;       ///< nonzero signed digits of the integers
  FilterForm form = FilterForm::kDirect;
  std::optional<BlockMethod> block;
  EstimateResult result;
  std::optional<double> fmax_hz;  ///< with the library's delays: 1 / critical path
  std::vector<RequirementMargin> margins;
  bool pareto = false;  ///< no other candidate is at least as good in area, power and fmax
};

/// The digits of one word length at full scale and at the best scale that meets.
struct WordLengthDigits {
  int bits = 0;
  int64_t full_scale_digits = 0;
  bool full_scale_meets = false;
  std::optional<ScaledTaps> best;  ///< the fewest digits that meet, when a scale does
};

/// What the search found.
struct MeetOutcome {
  std::vector<MeetCandidate> candidates;  ///< every estimated design that meets, in search order
  std::optional<size_t> chosen;           ///< the cheapest by the objective among the Pareto set
  std::optional<int> smallest_bits;       ///< the smallest word length at which a scale meets
  std::vector<WordLengthDigits> word_lengths;  ///< those searched by scale, ascending
  std::vector<RequirementMargin> reference;    ///< what the real-valued filter reaches
  /// When nothing meets: the requirement that fails by most at the largest word length tried.
  std::optional<RequirementMargin> failure;
  int failure_bits = 0;
  std::vector<std::string> refusals;  ///< why estimates were left out ("clock: …")
  bool cancelled = false;
};

/// Searches the word lengths, the scales near full scale, every form, every block method of
/// `request` and the pipelining that meets its clock for the designs whose integer response
/// meets every requirement, on up to request.workers threads started within the call. The
/// chosen design's integers are measured again before it is chosen.
MeetOutcome Meet(const MeetRequest& request, const MeetControl& control = {});

/// Marks the candidates that no other dominates in (area, power, fmax where given).
void MarkPareto(std::vector<MeetCandidate>& candidates);

}  // namespace ventaric
