#pragma once

#include <cstdint>
#include <vector>

#include "cost/input_word.h"
#include "netlist/netlist.h"

namespace ventaric {

/// Builds the input port, the inverter of a signed input's top bit, the delay line and the
/// decimator. Returns each tap's reduced sample, least significant bit first: tap t reads
/// the sample t input samples before the newest one of the current output.
///
/// Without decimation, tap 0 reads the input and taps-1 words delay it. With decimation d, a
/// shift register of up to d-1 words holds the samples between outputs, and every tap has a
/// word loaded at the output rate (polyphase): taps below d from the input and that shift
/// register, tap t from tap t-d. Throws NetlistTooWide when the reduced sample has more than
/// 62 bits.
std::vector<std::vector<NetId>> BuildRegisters(const InputWord& word, int64_t in_min,
                                               int64_t in_max, int32_t tap_cnt, int64_t decim,
                                               Netlist& netlist);

/// Puts a register word "y_reg", clocked every cycle, behind the output bits that change; bits
/// tied to constants stay tied.
void RegisterOutput(Netlist& netlist);

}  // namespace ventaric
