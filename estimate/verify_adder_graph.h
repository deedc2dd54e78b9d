#pragma once

#include <string>

#include "model/adder_graph.h"

namespace ventaric {

/// Checks that a graph is one every consumer can walk: the input first and the output last,
/// every term's source an earlier node that holds a sample or a sum, registers that only delay,
/// and an output whose multiplier of every input sample is that sample's coefficient, `latency`
/// samples later (modulo 2^64). Gives the first fault found, or an empty text. Linear in the
/// nodes and terms; the multipliers are compared as polynomials in the delay at fixed points.
std::string VerifyAdderGraph(const AdderGraph& graph);

}  // namespace ventaric
