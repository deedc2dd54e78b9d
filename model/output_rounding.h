#pragma once

#include <cstdint>

namespace ventaric {

/// How an output cut to fewer bits is rounded.
enum class Rounding : uint8_t {
  kTruncate,    ///< the dropped bits are dropped (towards minus infinity)
  kRound,       ///< to the nearest, a half up
  kConvergent,  ///< to the nearest, a half to the even neighbour
};

/// How the output word is cut: the low bits dropped and how the kept ones are rounded.
struct OutputCut {
  uint8_t drop = 0;  ///< bits dropped below the kept output (0: full precision)
  Rounding rounding = Rounding::kTruncate;

  /// The constant added to the sum before its low bits are dropped: half an output LSB when
  /// rounding to the nearest.
  uint64_t Constant() const {
    return drop == 0 || rounding == Rounding::kTruncate ? 0 : uint64_t{1} << (drop - 1);
  }
  /// Whether the kept LSB is cleared on a tie.
  bool ClearsOnTie() const { return drop > 0 && rounding == Rounding::kConvergent; }

  friend bool operator==(const OutputCut&, const OutputCut&) = default;
};

}  // namespace ventaric
