#pragma once

#include <array>

namespace ventaric {

/// The delays of the library's cells that a critical path adds up, in seconds.
struct CellTiming {
  /// By kind (INV, HA, FA), by input pin in the order a cell takes its bits (the bit that
  /// arrives last on the last pin), by output: 0 the sum (an inverter's output), 1 the carry.
  std::array<std::array<std::array<double, 2>, 3>, 3> delay_s{};
  double clock_to_q_s = 0.0;  ///< the flip-flop's clock edge to its output
  double setup_s = 0.0;       ///< the flip-flop's data before the clock edge
};

}  // namespace ventaric
