#pragma once

#include <array>
#include <cstdint>

namespace ventaric {

/// The delays of the library's cells that a critical path adds up, in seconds. Each delay holds
/// for an output that drives base_load_f; an output that drives more inputs is later by
/// LoadDelayS.
struct CellTiming {
  /// By kind (INV, HA, FA), by input pin in the order a cell takes its bits (the bit that
  /// arrives last on the last pin), by output: 0 the sum (an inverter's output), 1 the carry.
  std::array<std::array<std::array<double, 2>, 3>, 3> delay_s{};
  double clock_to_q_s = 0.0;      ///< the flip-flop's clock edge to its output
  double setup_s = 0.0;           ///< the flip-flop's data before the clock edge
  double base_load_f = 0.0;       ///< the load every delay assumes: one input of a next cell
  double pin_load_f = 0.0;        ///< the load of each input a fanned-out output drives
  double drive_s_per_f = 0.0;     ///< a cell output's extra delay per farad beyond base_load_f
  double ff_drive_s_per_f = 0.0;  ///< the flip-flop's extra clock to output per farad

  /// The extra delay of an output with `per_f` that drives `fanout` inputs; 0 for one input.
  double LoadDelayS(double per_f, uint32_t fanout) const {
    if (fanout <= 1) return 0.0;
    return per_f * (static_cast<double>(fanout) * pin_load_f - base_load_f);
  }
};

}  // namespace ventaric
