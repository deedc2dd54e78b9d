/*
 * A plain reference version of the extraction, kept simple so that the engine's result can be
 * compared with it. Each tap's patterns are entered in a linked list sorted from longest to
 * shortest; then the best record is repeatedly moved out to become a subexpression, whose own
 * patterns are entered in turn. Instances that share digits with a chosen one are removed from the
 * remaining records, so a digit is covered at most once. Order matters throughout, because ties go
 * to the earlier record.
 */
#include "tests/engine/literal_extraction.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>

#include "engine/encode_digits.h"
#include "engine/lowest_digit.h"
#include "engine/pattern_walker.h"
#include "tests/engine/records_text.h"

namespace ventaric::testing {

// Built as the rules state it: from the last code towards the front, the first picked digit as
// reference, each unpicked digit's distance added to the next picked digit's gap.
DigitString LiteralPattern(const DigitString& digits, uint64_t mask) {
  DigitString pattern;
  bool have_reference = false;
  uint8_t reference_sign = 0;
  uint8_t skipped = 0;  // distance added by the unpicked digits since the last picked one
  for (size_t k = 0; mask != 0; ++k, mask >>= 1) {
    const uint8_t code = digits.FromEnd(k);
    if ((mask & 1U) == 0) {
      // Digits below the reference add nothing, so equal patterns at different shifts compare
      // equal.
      if (have_reference) skipped = static_cast<uint8_t>(skipped + (code & kGapBits) + 1);
    } else if (!have_reference) {
      have_reference = true;
      reference_sign = code & kNegativeBit;
    } else {
      // Signs are kept relative to the reference, so a pattern and its negation match. In "00 02
      // 40 40" the mask 1011 skips the code 02, which adds 3: 00 becomes 40 by sign and 43 by
      // distance, giving "43 00".
      pattern.push_back(static_cast<uint8_t>((code ^ reference_sign) + skipped));
      skipped = 0;
    }
  }
  pattern.Reverse();
  return pattern;
}

namespace {

struct Exp;

struct Occ {
  Exp* exp;
  uint64_t mask;
};

// Serves as tap, subexpression and dictionary record. A record's digits are the bare pattern; the
// final shift code and the index are added when it is chosen.
struct Exp {
  DigitString digits;
  std::list<Occ> occs;  // newest first
  int count = 0;
  int index = -1;
  uint64_t used = 0;
  uint8_t neg = 0;
};

class Literal {
 public:
  explicit Literal(const std::vector<int64_t>& taps) {
    for (int64_t c : taps) {
      Exp& tap = NewExp();
      tap.digits = EncodeDigits(c);
      tap.index = static_cast<int>(exps_.size()) - 1;
      EnumPatterns(tap);
    }
    // The loop body is empty because each call does a whole step; it ends when no record occurs
    // twice.
    while (!dictionary_.empty() && ExtractOne()) {
    }
  }

  std::vector<ExtractedExpression> Result() const {
    std::vector<ExtractedExpression> result;
    for (const auto& e : exps_) {
      std::string instances;
      for (const Occ& o : e->occs) {
        instances += "(" + std::to_string(o.exp->index) + "," + Binary(o.mask) + ")";
      }
      result.push_back({Hex(e->digits), e->neg, e->used, instances});
    }
    return result;
  }

 private:
  // Instances hold raw pointers to expressions, which stay valid as the vector grows because each
  // expression has its own heap allocation.
  Exp& NewExp() { return *exps_.emplace_back(std::make_unique<Exp>()); }

  // The masks come from the engine's walker (which masks a long string enumerates is a bound
  // the engine chooses); their pattern strings are built here.
  void EnumPatterns(Exp& e) {
    PatternWalker().ForEach(e.digits, [&](uint64_t mask, PatternKey, size_t) {
      const DigitString pattern = LiteralPattern(e.digits, mask);
      auto it = dictionary_.begin();
      // The search stops at the first shorter record, which is also the insertion point: a new
      // pattern goes behind those of its own length.
      while (it != dictionary_.end() && !((*it)->digits == pattern) &&
             (*it)->digits.size() >= pattern.size()) {
        ++it;
      }
      if (it != dictionary_.end() && (*it)->digits == pattern) {
        Exp& record = **it;
        // Instances within one expression may not share digits, and the first one entered wins.
        // For "01 01 01 00", masks 0011, 0110 and 1100 all give "01"; met in that order, the
        // middle one is refused and the count is 2.
        const bool overlaps =
            std::any_of(record.occs.begin(), record.occs.end(),
                        [&](const Occ& o) { return o.exp == &e && (o.mask & mask) != 0; });
        if (overlaps) return;
        record.occs.push_front({&e, mask});
        ++record.count;
        return;
      }
      auto record = std::make_unique<Exp>();
      record->digits = pattern;
      record->occs.push_front({&e, mask});
      record->count = 1;
      dictionary_.insert(it, std::move(record));
    });
  }

  bool ExtractOne() {
    auto best = dictionary_.end();
    size_t best_length = 0;
    // Once a candidate is found, shorter records are neither considered nor dropped. The longest
    // repeated pattern wins, then the highest count, then the earliest place, since the comparison
    // is strict.
    for (auto it = dictionary_.begin();
         it != dictionary_.end() && (*it)->digits.size() >= best_length;) {
      if ((*it)->count <= 1) {
        it = dictionary_.erase(it);
        continue;
      }
      if (best == dictionary_.end() || (*it)->count > (*best)->count) {
        best = it;
        best_length = (*it)->digits.size();
      }
      ++it;
    }
    if (best == dictionary_.end()) return false;

    exps_.push_back(std::move(*best));
    // The emptied list node has to go before the loop below, which dereferences every record left
    // in the dictionary.
    dictionary_.erase(best);
    Exp& s = *exps_.back();
    s.index = static_cast<int>(exps_.size()) - 1;
    uint8_t min_shift = 63;
    for (const Occ& o : s.occs) {
      o.exp->used |= o.mask;
      const LowestDigit lowest = LowestCoveredDigit(o.exp->digits, o.mask);
      // The front instance is the newest, and its sign combined with its holder's polarity sets
      // the polarity of the new subexpression.
      if (&o == &s.occs.front()) s.neg = lowest.negative != (o.exp->neg == 1) ? 1 : 0;
      min_shift = std::min(min_shift, lowest.shift);
      for (auto& record : dictionary_) {
        // The count must stay equal to the length of the list; records that fall to one or none
        // are erased when a later walk meets them.
        record->count -= static_cast<int>(record->occs.remove_if(
            [&](const Occ& other) { return other.exp == o.exp && (other.mask & o.mask) != 0; }));
      }
    }
    // The smallest shift becomes the last code, completing the digits before their patterns are
    // entered.
    s.digits.push_back(min_shift);
    s.used = 0;
    EnumPatterns(s);
    return true;
  }

  std::vector<std::unique_ptr<Exp>> exps_;
  std::list<std::unique_ptr<Exp>> dictionary_;
};

}  // namespace

std::vector<ExtractedExpression> LiteralExtraction(const std::vector<int64_t>& taps) {
  return Literal(taps).Result();
}

}  // namespace ventaric::testing
