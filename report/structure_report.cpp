#include "report/structure_report.h"

#include <algorithm>
#include <bit>
#include <set>

#include "block/adder_graph_text.h"
#include "engine/encode_digits.h"
#include "estimate/graph_block.h"
#include "model/coef_magnitude.h"
#include "model/expression_name.h"

namespace ventaric {

namespace {

// Stages of a balanced tree of two-input adders over k terms.
int32_t TreeStages(size_t k) { return k < 2 ? 0 : static_cast<int32_t>(std::bit_width(k - 1)); }

// How a term's source reads in the report: a tap's word by its tap, else by its name.
ReportTerm Term(const GraphTerm& term, const AdderGraph& graph) {
  const GraphNode& source = graph.nodes[static_cast<size_t>(term.source)];
  const bool tap = source.tap >= 0;
  return {tap ? ExpressionName(source.tap, graph.tap_cnt()) : NodeName(source), source.tap,
          term.shift, term.subtracted};
}

AdderReport Adder(const GraphNode& node, const AdderGraph& graph, const AdderCount& count,
                  const std::vector<int32_t>& depth) {
  AdderReport adder;
  adder.name = NodeName(node);
  adder.role = node.role;
  adder.weight = node.weight;
  adder.multiple = node.multiple;
  int32_t deepest = 0;
  for (const GraphTerm& term : node.terms) {
    adder.terms.push_back(Term(term, graph));
    deepest = std::max(deepest, depth[static_cast<size_t>(term.source)]);
  }
  adder.width = count.width;
  adder.constant = static_cast<int64_t>(0 - count.bias);
  adder.cells = count.cells;
  adder.adders = node.terms.empty() ? 0 : static_cast<int32_t>(node.terms.size() - 1);
  adder.adder_depth = deepest + TreeStages(node.terms.size());
  adder.cell_depth = count.CellDepth();
  return adder;
}

RegisterReport Registers(const AdderGraph& graph, const AdderCounts& counts) {
  RegisterReport registers;
  registers.decim = graph.decim;
  registers.input_inverter = graph.input_inverter;
  registers.ff = counts.tallies.area_cnt[kFf];
  registers.ff_weighted = counts.tallies.power_cnt[kFf];
  registers.interp = graph.interp;
  registers.commutator_width = counts.commutator_width;
  for (const GraphNode& node : graph.nodes) {
    if (node.kind != NodeKind::kRegister) continue;
    const auto words = static_cast<int64_t>(node.words);
    if (node.role == NodeRole::kDelayLine) registers.delay_words += words;
    if (node.role == NodeRole::kDecimator) registers.decimator_words += words;
    if (node.role != NodeRole::kPartialSum && node.role != NodeRole::kPipeline) continue;
    const GraphNode& source = graph.nodes[static_cast<size_t>(node.source)];
    const int32_t bits =
        node.sum >= 0 ? static_cast<int32_t>(counts.Of(node).WordBits()) : graph.word_width;
    if (node.role == NodeRole::kPipeline) {
      registers.pipeline.push_back({NodeName(node), NodeName(source), bits, node.stage});
    } else {
      registers.partial_sums.push_back({NodeName(node), NodeName(source), bits});
      registers.partial_sums_every_sample = node.rate == NodeRate::kSample;
    }
  }
  if (graph.word_width > 0) {
    registers.word_width = graph.word_width;
  } else {
    registers.delay_words = 0;
    registers.decimator_words = 0;
  }
  return registers;
}

int32_t BlockLowerBound(const std::vector<int64_t>& coefs) {
  std::set<uint64_t> odd;
  for (const int64_t c : coefs) {
    if (const uint64_t odd_part = OddPart(c); odd_part > 1) odd.insert(odd_part);
  }
  return static_cast<int32_t>(odd.size());
}

// The taps and their signed-digit recoding, from the graph's coefficients.
std::vector<PlanTap> Taps(const AdderGraph& graph) {
  std::vector<PlanTap> taps;
  taps.reserve(graph.coefs.size());
  for (const int64_t c : graph.coefs) taps.push_back({c, EncodeDigits(c)});
  return taps;
}

// Whether the notation can write the block: adders of two or three terms with odd values below
// 2^62.
bool Writable(const MultiplierBlock& block) {
  return std::all_of(block.adders.begin(), block.adders.end(), [](const BlockAdder& adder) {
    return adder.terms.size() >= 2 && adder.terms.size() <= 3 && adder.value % 2 == 1 &&
           adder.value < (uint64_t{1} << 62);
  });
}

std::string BlockGraphText(const AdderGraph& graph) {
  // A polyphase filter's blocks work on several input words: no one block text writes them.
  if (!graph.multiplier_block || graph.phases > 1) return "";
  const MultiplierBlock block = GraphBlock(graph);
  return Writable(block) ? WriteAdderGraphText(block, graph.coefs) : "";
}

void AddMetrics(const AdderGraph& graph, StructureReport& report) {
  for (const AdderReport& adder : report.adders) {
    report.adder_count += adder.adders;
    report.adder_depth = std::max(report.adder_depth, adder.adder_depth);
    if (InMultiplierBlock(adder.role)) {
      report.block_adders += adder.adders;
      report.block_depth = std::max(report.block_depth, adder.adder_depth);
    } else if (adder.role == NodeRole::kPreAdder) {
      report.pre_adders += adder.adders;
    } else {
      report.structural_adders += adder.adders;
    }
  }
  if (graph.multiplier_block) report.block_lower_bound = BlockLowerBound(graph.coefs);
  report.block_method = graph.block_method;
  report.block_proof = graph.block_proof;
  report.block_graph = BlockGraphText(graph);
}

}  // namespace

StructureReport MakeStructureReport(const EstimateTrace& trace, const CellTiming* timing) {
  const AdderGraph& graph = trace.graph;
  // The estimate counts cells only; counting the graph again keeps how deep every bit is.
  const AdderCounts counts = CountAdders(graph, trace.word, CountingOf(trace, true, timing));
  StructureReport report;
  report.form = graph.form;
  report.taps = Taps(graph);
  report.register_groups = graph.register_groups;
  report.word = trace.word;
  // Adder depth of every node so far: registers and the input start at 0.
  std::vector<int32_t> depth(graph.nodes.size(), 0);
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    const GraphNode& node = graph.nodes[i];
    // A pipeline register passes its word on a stage later: the adder depth goes on through it.
    if (node.role == NodeRole::kPipeline) depth[i] = depth[static_cast<size_t>(node.source)];
    if (!graph.IsAdder(node)) continue;
    report.adders.push_back(Adder(node, graph, counts.Of(node), depth));
    depth[i] = report.adders.back().adder_depth;
  }
  report.registers = Registers(graph, counts);
  report.totals = counts.tallies;
  AddMetrics(graph, report);
  for (const AdderCount* end : PathEnds(graph, counts)) {
    report.cell_depth = std::max(report.cell_depth, end->CellDepth());
  }
  report.pipeline_levels = graph.pipeline_levels;
  report.stages = graph.output().stage + 1;
  report.latency = graph.latency;
  if (timing != nullptr) {
    report.critical_path = PathOf(graph, counts, *timing);
    if (graph.pipeline_levels > 0) report.stage_paths = StagePaths(graph, counts, *timing);
  }
  return report;
}

std::string DigitsText(const DigitString& codes) {
  if (codes.size() == 0) return "0";
  std::vector<std::string> digits;
  ForEachDigit(codes, [&digits](size_t, Digit digit) {
    digits.push_back((digit.negative ? "-2^" : "+2^") + std::to_string(digit.position));
  });
  std::string text;
  for (size_t i = digits.size(); i-- > 0;) text += digits[i] + (i > 0 ? " " : "");
  return text;
}

}  // namespace ventaric
