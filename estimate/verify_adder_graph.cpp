#include "estimate/verify_adder_graph.h"

#include <array>
#include <cstdint>
#include <vector>

#include "model/phase_coefs.h"

namespace ventaric {

namespace {

// Odd points at which the node polynomials are compared: a wrong multiplier survives one only
// by a coincidence, both only by two.
constexpr std::array<uint64_t, 2> kPoints = {0x9E3779B97F4A7C15, 0xD1B54A32D192ED03};

std::string At(size_t index, const std::string& fault) {
  return "node " + std::to_string(index) + ": " + fault;
}

uint64_t Power(uint64_t base, uint64_t exponent) {
  uint64_t result = 1;
  for (; exponent != 0; exponent >>= 1, base *= base) {
    if ((exponent & 1U) != 0) result *= base;
  }
  return result;
}

// An interpolator's outputs are its phases', in order; any other graph has one output.
std::string CheckOutputOrder(const AdderGraph& graph) {
  int32_t outputs = 0;
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    const GraphNode& node = graph.nodes[i];
    if (node.kind != NodeKind::kOutput) continue;
    const bool phase = graph.interp > 1;
    if (phase != (node.role == NodeRole::kPhaseOutput) || (phase && node.label != outputs)) {
      return At(i, phase ? "an output that is not the next phase's" : "a phase output");
    }
    ++outputs;
  }
  if (outputs != graph.interp) return "the graph has " + std::to_string(outputs) + " outputs";
  return "";
}

std::string CheckShape(const AdderGraph& graph) {
  if (graph.nodes.empty() || graph.nodes.front().kind != NodeKind::kInput) {
    return "the graph does not begin with its input";
  }
  if (graph.nodes.back().kind != NodeKind::kOutput) return "the graph does not end with its output";
  if (graph.latency < 0) return "the graph has a negative latency";
  if (graph.interp < 1) return "the graph interpolates by less than 1";
  const auto taps =
      static_cast<size_t>(PhaseLength(graph.coefs.size(), static_cast<size_t>(graph.interp)));
  if (static_cast<size_t>(graph.sample_cnt) != taps + static_cast<size_t>(graph.latency)) {
    return "the graph has " + std::to_string(graph.sample_cnt) + " samples and " +
           std::to_string(taps) + (graph.interp > 1 ? " taps per phase" : " coefficients") +
           (graph.latency > 0 ? " at a latency of " + std::to_string(graph.latency) : "");
  }
  return CheckOutputOrder(graph);
}

std::string CheckRegister(const AdderGraph& graph, size_t i) {
  const GraphNode& node = graph.nodes[i];
  if (node.source < 0 || static_cast<size_t>(node.source) >= i) {
    return At(i, "a register of a node that does not come before it");
  }
  if (!node.terms.empty()) return At(i, "a register with terms");
  const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
  if (node.sample >= 0 && (source.sample < 0 || node.sample < source.sample)) {
    return At(i, "a register that does not delay its source's sample");
  }
  return "";
}

std::string CheckAdder(const AdderGraph& graph, size_t i) {
  const GraphNode& node = graph.nodes[i];
  if (node.kind == NodeKind::kOutput && graph.interp == 1 && i + 1 != graph.nodes.size()) {
    return At(i, "an output before the last node");
  }
  for (const GraphTerm& term : node.terms) {
    if (term.source < 0 || static_cast<size_t>(term.source) >= i) {
      return At(i, "a term whose source does not come before it");
    }
    const GraphNode& source = graph.nodes[static_cast<size_t>(term.source)];
    if (source.sample < 0 && source.sum < 0) return At(i, "a term that reads no word");
  }
  return "";
}

// How many samples a register delays its source by.
uint64_t DelayOf(const AdderGraph& graph, const GraphNode& node) {
  const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
  if (node.sample >= 0) return static_cast<uint64_t>(node.sample - source.sample);
  return static_cast<uint64_t>(RegisterDelay(graph, node));
}

// Every node's multipliers as a polynomial in the delay, evaluated at `point`.
std::vector<uint64_t> Evaluate(const AdderGraph& graph, uint64_t point) {
  std::vector<uint64_t> value(graph.nodes.size(), 0);
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    const GraphNode& node = graph.nodes[i];
    if (node.kind == NodeKind::kInput) {
      value[i] = 1;
    } else if (node.kind == NodeKind::kRegister) {
      value[i] = value[static_cast<size_t>(node.source)] * Power(point, DelayOf(graph, node));
    } else {
      for (const GraphTerm& term : node.terms) {
        const uint64_t v =
            term.shift < 64 ? value[static_cast<size_t>(term.source)] << term.shift : 0;
        value[i] += term.subtracted ? 0 - v : v;
      }
    }
  }
  return value;
}

// The coefficients of an output as a polynomial in the delay, at `point`: the filter's, or its
// phase's in an interpolator.
uint64_t ExpectedAt(const AdderGraph& graph, const GraphNode& output, uint64_t point) {
  const std::vector<int64_t> coefs = OutputCoefs(graph, output);
  uint64_t expected = 0;
  uint64_t power = Power(point, static_cast<uint64_t>(graph.latency));
  for (const int64_t c : coefs) {
    expected += static_cast<uint64_t>(c) * power;
    power *= point;
  }
  return expected;
}

std::string CheckOutput(const AdderGraph& graph) {
  for (const uint64_t point : kPoints) {
    const std::vector<uint64_t> value = Evaluate(graph, point);
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
      const GraphNode& node = graph.nodes[i];
      if (node.kind == NodeKind::kOutput && value[i] != ExpectedAt(graph, node, point)) {
        return graph.interp == 1 ? "the output's multipliers are not the coefficients"
                                 : At(i, "the phase's multipliers are not its coefficients");
      }
    }
  }
  return "";
}

}  // namespace

std::string VerifyAdderGraph(const AdderGraph& graph) {
  if (std::string fault = CheckShape(graph); !fault.empty()) return fault;
  for (size_t i = 1; i < graph.nodes.size(); ++i) {
    const GraphNode& node = graph.nodes[i];
    if (node.kind == NodeKind::kInput) return At(i, "a second input");
    std::string fault =
        node.kind == NodeKind::kRegister ? CheckRegister(graph, i) : CheckAdder(graph, i);
    if (!fault.empty()) return fault;
  }
  return CheckOutput(graph);
}

}  // namespace ventaric
