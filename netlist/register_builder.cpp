#include "netlist/register_builder.h"

#include <algorithm>
#include <bit>
#include <string>

#include "netlist/netlist_error.h"

namespace ventaric {

namespace {

using Bits = std::vector<NetId>;

// Bits of a port that holds every value of lo..hi, two's complement when lo is negative.
uint8_t PortWidth(int64_t lo, int64_t hi) {
  if (lo >= 0)
    return static_cast<uint8_t>(std::max<uint64_t>(1, std::bit_width(static_cast<uint64_t>(hi))));
  const auto magnitude = static_cast<uint64_t>(std::max(~lo, hi));  // ~lo = -lo - 1
  return static_cast<uint8_t>(std::bit_width(magnitude) + 1);
}

NetId AddNet(Netlist& netlist, NetKind kind, int32_t a, int32_t b) {
  netlist.nets.push_back({kind, a, b});
  return static_cast<NetId>(netlist.nets.size() - 1);
}

// The reduced sample: the low bits of the input, the top one inverted for a signed input
// (adding 2^(width - 1) to a two's complement value inverts its sign bit).
Bits ReducedInput(const InputWord& word, int32_t tap_cnt, Netlist& netlist) {
  Bits bits;
  for (uint8_t i = 0; i < word.in_width; ++i) {
    bits.push_back(AddNet(netlist, NetKind::kInputBit, 0, i));
  }
  if (word.signed_input && tap_cnt > 0) {
    const uint8_t top = word.in_width - 1;
    const auto cell = static_cast<int32_t>(netlist.cells.size());
    const NetId out = AddNet(netlist, NetKind::kCellPin, cell, 0);
    netlist.cells.push_back(
        {kInv, kInputStage, false, top, 0, {bits[top], kNoNet, kNoNet}, out, kNoNet});
    bits[top] = out;
  }
  return bits;
}

// A register word named `name` that loads `d`; returns its outputs.
Bits RegisterWord(const std::string& name, const Bits& d, bool output_rate, Netlist& netlist) {
  const auto word = static_cast<int32_t>(netlist.words.size());
  netlist.words.push_back({name, static_cast<uint8_t>(d.size()), {}});
  Bits q;
  for (size_t i = 0; i < d.size(); ++i) {
    const auto bit = static_cast<uint8_t>(i);
    netlist.flops.push_back({word, bit, d[i], output_rate});
    q.push_back(AddNet(netlist, NetKind::kWordBit, word, bit));
  }
  return q;
}

std::vector<Bits> DelayLine(const Bits& input, int32_t tap_cnt, Netlist& netlist) {
  std::vector<Bits> taps{input};
  for (int32_t t = 1; t < tap_cnt; ++t) {
    taps.push_back(RegisterWord("tap" + std::to_string(t), taps.back(), false, netlist));
  }
  return taps;
}

std::vector<Bits> PolyphaseDelayLine(const Bits& input, int32_t tap_cnt, int64_t decim,
                                     Netlist& netlist) {
  std::vector<Bits> recent{input};  // the newest samples, newest first
  const int64_t kept = std::min<int64_t>(decim, tap_cnt);
  for (int64_t j = 1; j < kept; ++j) {
    recent.push_back(RegisterWord("dec" + std::to_string(j), recent.back(), false, netlist));
  }
  std::vector<Bits> taps;
  for (int32_t t = 0; t < tap_cnt; ++t) {
    const Bits& d =
        t < kept ? recent[static_cast<size_t>(t)] : taps[static_cast<size_t>(t - decim)];
    taps.push_back(RegisterWord("tap" + std::to_string(t), d, true, netlist));
  }
  return taps;
}

}  // namespace

void RegisterOutput(Netlist& netlist) {
  Bits changing;
  for (const NetId bit : netlist.output) {
    if (bit != kZeroNet && bit != kOneNet) changing.push_back(bit);
  }
  netlist.output_registered = true;
  if (changing.empty()) return;
  const Bits registered = RegisterWord(std::string(kOutputRegisterWord), changing, false, netlist);
  size_t next = 0;
  for (NetId& bit : netlist.output) {
    if (bit != kZeroNet && bit != kOneNet) bit = registered[next++];
  }
}

std::vector<std::vector<NetId>> BuildRegisters(const InputWord& word, int64_t in_min,
                                               int64_t in_max, int32_t tap_cnt, int64_t decim,
                                               Netlist& netlist) {
  if ((static_cast<uint64_t>(word.in_hi) >> word.in_width) != 0) throw NetlistTooWide();
  netlist.input_signed = std::min(in_min, in_max) < 0;
  netlist.input_width = PortWidth(std::min(in_min, in_max), std::max(in_min, in_max));
  netlist.decim = decim;
  const Bits input = ReducedInput(word, tap_cnt, netlist);
  if (input.empty()) return std::vector<Bits>(static_cast<size_t>(tap_cnt));
  return decim == 1 ? DelayLine(input, tap_cnt, netlist)
                    : PolyphaseDelayLine(input, tap_cnt, decim, netlist);
}

}  // namespace ventaric
