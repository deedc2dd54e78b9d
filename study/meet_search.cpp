#include "study/meet_search.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "estimate/critical_path.h"
#include "estimate/form_table.h"
#include "study/parallel_for.h"

namespace ventaric {
namespace {

/// Word lengths below the first that meets at full scale that the scales are tried at, before
/// the search goes further down.
constexpr int kScaleReach = 3;

/// Runs the tasks in parallel, counting them for the progress; skips them once cancelled.
class TaskRunner {
 public:
  TaskRunner(const MeetRequest& request, const MeetControl& control)
      : workers_(request.workers), control_(control) {}

  void Add(size_t count) { total_ += count; }

  void Run(size_t count, const std::function<void(size_t)>& task) {
    ParallelFor(count, workers_, [&](size_t k) {
      if (Cancelled()) return;
      task(k);
      const std::lock_guard lock(mutex_);
      ++done_;
      if (control_.progress) control_.progress(done_, std::max(total_, done_));
    });
  }

  bool Cancelled() const { return control_.cancel != nullptr && control_.cancel->load(); }

 private:
  unsigned workers_;
  const MeetControl& control_;
  std::mutex mutex_;
  size_t total_ = 0;
  size_t done_ = 0;
};

/// The full-scale quantization of every word length up to request.max_bits.
std::vector<ScaledTaps> FullScales(const MeetRequest& request, const FilterResponse& reference,
                                   TaskRunner& runner) {
  const auto count =
      static_cast<size_t>(request.max_bits) - static_cast<size_t>(kMinSearchBits) + 1;
  std::vector<ScaledTaps> full(count);
  runner.Add(count);
  runner.Run(count, [&](size_t k) {
    const int bits = kMinSearchBits + static_cast<int>(k);
    full[k] =
        MeasureScaled(request.taps, reference, request.goals, bits, FullScale(request.taps, bits));
  });
  return full;
}

WordLengthDigits DigitsOf(int bits, const std::vector<ScaledTaps>& scaled) {
  WordLengthDigits digits{bits, scaled.front().digits, scaled.front().meets, std::nullopt};
  if (const ScaledTaps* best = FewestDigits(scaled)) digits.best = *best;
  return digits;
}

/// The scale search at each of `bits`, by word length.
void SearchScales(const MeetRequest& request, const FilterResponse& reference,
                  const std::vector<int>& bits, std::map<int, std::vector<ScaledTaps>>& scaled,
                  TaskRunner& runner) {
  std::vector<std::vector<ScaledTaps>> found(bits.size());
  runner.Add(bits.size());
  runner.Run(bits.size(), [&](size_t k) {
    found[k] = ScaleCandidates(request.taps, reference, request.goals, bits[k], request.scales);
  });
  for (size_t k = 0; k < bits.size(); ++k) {
    if (!found[k].empty()) scaled[bits[k]] = std::move(found[k]);
  }
}

bool AnyMeets(const std::vector<ScaledTaps>& scaled) {
  return std::any_of(scaled.begin(), scaled.end(), [](const ScaledTaps& s) { return s.meets; });
}

/// The smallest word length whose scale search meets, searching down from `first_full` (the
/// first that meets at full scale) until one fails at every scale.
int SmallestBits(const MeetRequest& request, const FilterResponse& reference, int first_full,
                 std::map<int, std::vector<ScaledTaps>>& scaled, TaskRunner& runner) {
  int low = std::max(kMinSearchBits, first_full - kScaleReach);
  std::vector<int> bits;
  for (int b = low; b <= first_full + request.extra_bits && b <= request.max_bits; ++b) {
    bits.push_back(b);
  }
  SearchScales(request, reference, bits, scaled, runner);
  while (low > kMinSearchBits && AnyMeets(scaled[low]) && !runner.Cancelled()) {
    --low;
    SearchScales(request, reference, {low}, scaled, runner);
  }
  int smallest = first_full;
  for (int b = first_full; b >= low && AnyMeets(scaled[b]); --b) smallest = b;
  return smallest;
}

/// One estimate to make: a quantization in a form with a block method.
struct Job {
  const ScaledTaps* taps;
  FilterForm form;
  std::optional<BlockMethod> block;
};

/// The quantizations worth estimating at a word length: the fewest digits that meet, and full
/// scale when it meets with other integers.
std::vector<const ScaledTaps*> Estimated(const std::vector<ScaledTaps>& scaled) {
  std::vector<const ScaledTaps*> chosen;
  const ScaledTaps* best = FewestDigits(scaled);
  if (best == nullptr) return chosen;
  chosen.push_back(best);
  if (scaled.front().meets && scaled.front().taps != best->taps) chosen.push_back(&scaled.front());
  return chosen;
}

std::vector<Job> JobsOf(const MeetRequest& request, const std::vector<const ScaledTaps*>& taps) {
  std::vector<Job> jobs;
  for (const ScaledTaps* t : taps) {
    for (const FormEntry& entry : FormTable()) {
      if (!request.forms.empty() && std::find(request.forms.begin(), request.forms.end(),
                                              entry.form) == request.forms.end()) {
        continue;
      }
      // A variant named on its own is another circuit only with decimation.
      if (!entry.in_all && request.forms.empty() && request.values.filter.decim == 1) continue;
      if (!entry.has_block) {
        jobs.push_back({t, entry.form, std::nullopt});
        continue;
      }
      for (const BlockMethod method : request.blocks) jobs.push_back({t, entry.form, method});
    }
  }
  return jobs;
}

/// The estimate of one job, or why it was left out; nullopt for a form the filter does not
/// take (a folded form of a filter that is not symmetric).
struct JobResult {
  std::optional<MeetCandidate> candidate;
  std::string refusal;
};

JobResult EstimateJob(const MeetRequest& request, const Job& job) {
  InputValues values = request.values;
  values.filter.coefs = job.taps->taps;
  const BlockChoice block = BlockChoiceOf(job.block.value_or(BlockMethod::kDepth));
  Pipelining pipelining;
  if (request.clock_hz && request.timing) {
    pipelining.clock_hz = request.clock_hz;
    pipelining.timing = request.timing;
  }
  Expected<std::vector<EstimateResult>> estimated =
      EstimateValues(values, std::span(&job.form, 1), block, pipelining);
  if (!estimated) {
    return {std::nullopt, std::to_string(job.taps->bits) + " bits, " + FormName(job.form) + ": " +
                              estimated.error().message};
  }
  EstimateResult& result = estimated.value().front();
  if (!result.estimated()) return {};
  MeetCandidate c{job.taps->bits, job.taps->scale,   false,        job.taps->digits,  job.form,
                  job.block,      std::move(result), std::nullopt, job.taps->margins, false};
  if (request.timing) c.fmax_hz = CriticalPathOf(c.result.trace, *request.timing).MaxRateHz();
  return {std::move(c), {}};
}

/// Whether `a` is at least as good as `b` in every figure and better in one.
bool Dominates(const MeetCandidate& a, const MeetCandidate& b) {
  const double a_fmax = a.fmax_hz.value_or(0.0);
  const double b_fmax = b.fmax_hz.value_or(0.0);
  const bool no_worse = a.result.area_sqmm <= b.result.area_sqmm &&
                        a.result.power_uw <= b.result.power_uw && a_fmax >= b_fmax;
  const bool better = a.result.area_sqmm < b.result.area_sqmm ||
                      a.result.power_uw < b.result.power_uw || a_fmax > b_fmax;
  return no_worse && better;
}

/// The order of choice: the objective, then the other figure, fmax, digits, word length.
auto ChoiceKey(const MeetCandidate& c, MeetObjective objective) {
  const double first = objective == MeetObjective::kArea ? c.result.area_sqmm : c.result.power_uw;
  const double second = objective == MeetObjective::kArea ? c.result.power_uw : c.result.area_sqmm;
  return std::make_tuple(first, second, -c.fmax_hz.value_or(0.0), c.digits, c.bits);
}

/// Whether the integers the estimate worked with meet the requirements, measured anew.
bool Rechecked(const MeetRequest& request, const FilterResponse& reference,
               const MeetCandidate& c) {
  const FilterResponse response(AsReals(c.result.trace.params.coefs));
  return MeetsAll(
      MarginsOf(request.goals, FiguresOf(response, &reference, c.scale, request.goals.Bands())));
}

std::optional<size_t> Choose(const MeetRequest& request, const FilterResponse& reference,
                             const std::vector<MeetCandidate>& candidates) {
  std::optional<size_t> chosen;
  for (size_t k = 0; k < candidates.size(); ++k) {
    const MeetCandidate& c = candidates[k];
    if (!c.pareto || !Rechecked(request, reference, c)) continue;
    if (!chosen ||
        ChoiceKey(c, request.minimise) < ChoiceKey(candidates[*chosen], request.minimise)) {
      chosen = k;
    }
  }
  return chosen;
}

void EstimateCandidates(const MeetRequest& request, const std::vector<const ScaledTaps*>& taps,
                        MeetOutcome& outcome, TaskRunner& runner) {
  const std::vector<Job> jobs = JobsOf(request, taps);
  std::vector<JobResult> results(jobs.size());
  runner.Add(jobs.size());
  runner.Run(jobs.size(), [&](size_t k) { results[k] = EstimateJob(request, jobs[k]); });
  for (JobResult& r : results) {
    if (r.candidate) outcome.candidates.push_back(std::move(*r.candidate));
    if (!r.refusal.empty()) outcome.refusals.push_back(std::move(r.refusal));
  }
  for (MeetCandidate& c : outcome.candidates) {
    c.full_scale = c.scale == FullScale(request.taps, c.bits);
  }
}

}  // namespace

void MarkPareto(std::vector<MeetCandidate>& candidates) {
  for (MeetCandidate& c : candidates) {
    c.pareto = std::none_of(candidates.begin(), candidates.end(),
                            [&c](const MeetCandidate& other) { return Dominates(other, c); });
  }
}

MeetOutcome Meet(const MeetRequest& request, const MeetControl& control) {
  MeetOutcome outcome;
  const FilterResponse reference(request.taps);
  outcome.reference =
      MarginsOf(request.goals, FiguresOf(reference, &reference, 1.0, request.goals.Bands()));
  TaskRunner runner(request, control);
  const std::vector<ScaledTaps> full = FullScales(request, reference, runner);
  const auto first =
      std::find_if(full.begin(), full.end(), [](const ScaledTaps& s) { return s.meets; });
  if (first == full.end() || runner.Cancelled()) {
    outcome.cancelled = runner.Cancelled();
    outcome.failure = WorstMargin(full.back().margins);
    outcome.failure_bits = full.back().bits;
    return outcome;
  }
  std::map<int, std::vector<ScaledTaps>> scaled;
  const int smallest = SmallestBits(request, reference, first->bits, scaled, runner);
  outcome.smallest_bits = smallest;
  std::vector<const ScaledTaps*> estimated;
  for (const auto& [bits, list] : scaled) {
    outcome.word_lengths.push_back(DigitsOf(bits, list));
    if (bits < smallest || bits > smallest + request.extra_bits) continue;
    for (const ScaledTaps* t : Estimated(list)) estimated.push_back(t);
  }
  EstimateCandidates(request, estimated, outcome, runner);
  MarkPareto(outcome.candidates);
  outcome.chosen = Choose(request, reference, outcome.candidates);
  outcome.cancelled = runner.Cancelled();
  return outcome;
}

}  // namespace ventaric
