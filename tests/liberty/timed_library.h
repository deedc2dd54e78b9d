/*
 * Builds a Liberty text for checking delays, with one cell of each kind so that no choice between
 * cells comes into play. The arcs cover the forms a timing group can take here: one pin or several
 * in related_pin, a scalar or a table, a type given or left out, and two groups for one arc.
 * Values that must not be used are far from the right ones, so a wrong pick is plain in the
 * result.
 */
#pragma once

#include <string>

namespace ventaric::testing {

/// Four cells INV, HA, FA, DFF with timing groups in ns. An arc's delay is the mean of its rise
/// and fall at the typical entry, the larger where two groups give the same arc; hold and other
/// types are passed over.
inline std::string TimedLibrary() {
  // By the rule above, INV takes (0.1 + 0.3) / 2 = 0.2 ns. In HA, A to S takes 1.5 ns, and B to S
  // takes the middle entries 2 and 4, giving 3 ns, where the outer ones are 9 and 0. In FA, A to
  // CO has groups of 1 and 2 ns, so 2 ns counts, while B and CI share one group of 0.5 ns. The
  // setup of DFF is 0.2 ns, with the hold of 5 ns passed over, and CLK to Q takes 0.3 ns.
  return R"lib(library (timed) {
  capacitive_load_unit (1,ff);
  voltage_unit : "1V";
  time_unit : "1ns";
  nom_voltage : 1.0;
  lu_table_template (d3) {
    variable_1 : total_output_net_capacitance;
    index_1 ("1, 2, 3");
  }
  cell (INV) {
    area : 1;
    pin (A) { direction : input; capacitance : 1; }
    pin (Y) { direction : output; function : "!A";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "A";
        cell_rise (scalar) { values ("0.1"); } cell_fall (scalar) { values ("0.3"); } } }
  }
  cell (HA) {
    area : 2;
    pin (A) { direction : input; capacitance : 1; }
    pin (B) { direction : input; capacitance : 1; }
    pin (S) { direction : output; function : "A^B";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "A"; timing_sense : non_unate;
        cell_rise (scalar) { values ("1"); } cell_fall (scalar) { values ("2"); } }
      timing () { related_pin : "B"; timing_type : combinational;
        cell_rise (d3) { values ("9, 2, 9"); } cell_fall (d3) { values ("0, 4, 0"); } } }
    pin (C) { direction : output; function : "A B";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "A B";
        cell_rise (scalar) { values ("0.5"); } cell_fall (scalar) { values ("1.5"); } } }
  }
  cell (FA) {
    area : 3;
    pin (A) { direction : input; capacitance : 1; }
    pin (B) { direction : input; capacitance : 1; }
    pin (CI) { direction : input; capacitance : 1; }
    pin (S) { direction : output; function : "A^B^CI";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "A B CI";
        cell_rise (scalar) { values ("2"); } cell_fall (scalar) { values ("2"); } } }
    pin (CO) { direction : output; function : "A B + CI (A + B)";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "A";
        cell_rise (scalar) { values ("1"); } cell_fall (scalar) { values ("1"); } }
      timing () { related_pin : "A";
        cell_rise (scalar) { values ("3"); } cell_fall (scalar) { values ("1"); } }
      timing () { related_pin : "B CI";
        cell_rise (scalar) { values ("0.4"); } cell_fall (scalar) { values ("0.6"); } } }
  }
  cell (DFF) {
    area : 4;
    ff (IQ, IQN) { next_state : "D"; clocked_on : "CLK"; }
    pin (CLK) { direction : input; capacitance : 1; clock : true; }
    pin (D) { direction : input; capacitance : 1;
      timing () { related_pin : "CLK"; timing_type : hold_rising;
        rise_constraint (scalar) { values ("5"); } fall_constraint (scalar) { values ("5"); } }
      timing () { related_pin : "CLK"; timing_type : setup_rising;
        rise_constraint (scalar) { values ("0.1"); } fall_constraint (scalar) { values ("0.3"); } } }
    pin (Q) { direction : output; function : "IQ";
      internal_power () { power (scalar) { values ("1"); } }
      timing () { related_pin : "CLK"; timing_type : rising_edge;
        cell_rise (scalar) { values ("0.2"); } cell_fall (scalar) { values ("0.4"); } } }
  }
)lib"
         "}\n";
}

}  // namespace ventaric::testing
