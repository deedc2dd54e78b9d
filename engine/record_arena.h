#pragma once

#include <deque>

#include "engine/records.h"

namespace ventaric {

/// Owns every record of one estimate; all of them are released together with the arena.
class RecordArena {
 public:
  TExp& NewExp() { return exps_.emplace_back(); }
  TOcc& NewOcc() { return occs_.emplace_back(); }

 private:
  std::deque<TExp> exps_;
  std::deque<TOcc> occs_;
};

}  // namespace ventaric
