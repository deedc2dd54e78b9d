#include "netlist/register_builder.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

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

}  // namespace

std::vector<NetId> RegisterWord(const std::string& name, const std::vector<NetId>& d,
                                bool output_rate, Netlist& netlist) {
  const auto word = static_cast<int32_t>(netlist.words.size());
  netlist.words.push_back({name, static_cast<uint8_t>(d.size()), {}});
  Bits q;
  for (size_t i = 0; i < d.size(); ++i) {
    const auto bit = static_cast<uint8_t>(i);
    if (d[i] == kNoNet) {
      q.push_back(kNoNet);
      continue;
    }
    netlist.flops.push_back({word, bit, d[i], output_rate});
    q.push_back(AddNet(netlist, NetKind::kWordBit, word, bit));
  }
  return q;
}

void BuildCommutator(const std::vector<std::vector<NetId>>& phases, bool output_signed,
                     Netlist& netlist) {
  Bits next;
  for (size_t q = phases.size(); q-- > 0;) {
    const size_t first = netlist.flops.size();
    Bits word = RegisterWord("o" + std::to_string(q), phases[q], true, netlist);
    for (size_t b = 0; b < next.size(); ++b) netlist.flops[first + b].hold = next[b];
    next = std::move(word);
  }
  netlist.output = next;
  netlist.output_signed = output_signed;
}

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

std::vector<NetId> BuildInput(const InputWord& word, int64_t in_min, int64_t in_max,
                              bool invert_sign, Netlist& netlist) {
  if ((static_cast<uint64_t>(word.in_hi) >> word.in_width) != 0) throw NetlistTooWide();
  netlist.input_signed = std::min(in_min, in_max) < 0;
  netlist.input_width = PortWidth(std::min(in_min, in_max), std::max(in_min, in_max));
  Bits bits;
  for (uint8_t i = 0; i < word.in_width; ++i) {
    bits.push_back(AddNet(netlist, NetKind::kInputBit, 0, i));
  }
  if (invert_sign && word.signed_input && !bits.empty()) {
    const uint8_t top = word.in_width - 1;
    const auto cell = static_cast<int32_t>(netlist.cells.size());
    const NetId out = AddNet(netlist, NetKind::kCellPin, cell, 0);
    netlist.cells.push_back(
        {kInv, kInputStage, false, top, 0, {bits[top], kNoNet, kNoNet}, out, kNoNet});
    bits[top] = out;
  }
  return bits;
}

}  // namespace ventaric
