#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ventaric {

/// The delays of the library's cells that a critical path adds up, in seconds. Each delay holds
/// for an output that drives base_load_f; an output is later by its drive per farad for every
/// farad it drives beyond that (the input pins of the cells and flip-flops that read it).
struct CellTiming {
  /// By kind (INV, HA, FA), by input pin in the order a cell takes its bits (the bit that
  /// arrives last on the last pin), by output: 0 the sum (an inverter's output), 1 the carry.
  std::array<std::array<std::array<double, 2>, 3>, 3> delay_s{};
  /// By kind and output, the extra delay per farad of load, the steepest over the input pins.
  std::array<std::array<double, 2>, 3> drive_s_per_f{};
  /// By kind and input pin, the pin's capacitance: the load it puts on the output before it.
  std::array<std::array<double, 3>, 3> pin_load_f{};
  double clock_to_q_s = 0.0;      ///< the flip-flop's clock edge to its output
  double setup_s = 0.0;           ///< the flip-flop's data before the clock edge
  double base_load_f = 0.0;       ///< the load every delay assumes: the adders' lightest pin
  double ff_load_f = 0.0;         ///< the flip-flop's data input: a register's, where paths end
  double ff_drive_s_per_f = 0.0;  ///< the flip-flop's extra clock to output per farad

  /// How much later an output with `drive` (seconds per farad) is at input `pin` of a `kind`
  /// cell than at base_load_f.
  double PinDelayS(double drive, size_t kind, size_t pin) const {
    return drive * (pin_load_f[kind][pin] - base_load_f);
  }
};

}  // namespace ventaric
