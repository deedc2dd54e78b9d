#pragma once

#include <array>
#include <cstdint>

namespace ventaric {

/// Kinds of the clocking logic in front of the flip-flops, apart from the four counted kinds: a
/// 2-input multiplexer and the inverter that restores the polarity behind an inverting one.
enum ControlKind : int { kMux = 0, kControlInv = 1 };

/// Control cells by kind: MUX, INV.
using ControlCounts = std::array<int32_t, 2>;

/// How the clocking logic is built: with a synchronous reset or not, from an inverting
/// multiplexer (output !(s ? b : a)) or a plain one.
struct ControlStyle {
  bool reset = false;
  bool inverting_mux = false;
};

/// The control cells in front of one flip-flop: a multiplexer that holds its state while the
/// enable is low (a register that loads once per output sample), then one that loads the reset
/// value while rst is high (with a reset), then an inverter when an odd number of inverting
/// multiplexers leaves the D pin inverted.
inline ControlCounts FlopControlCells(bool enabled, const ControlStyle& style) {
  const int32_t muxes = (enabled ? 1 : 0) + (style.reset ? 1 : 0);
  return {muxes, style.inverting_mux && muxes % 2 == 1 ? 1 : 0};
}

}  // namespace ventaric
