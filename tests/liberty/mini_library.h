#pragma once

#include <string>

namespace ventaric::testing {

/// A small library whose figures are easy to work out by hand: units fF, 1 V, nW, so that
/// table values are fJ. The smallest cell of each kind is INVA, HA1, FA1, DFF1; INVB is a
/// larger inverter, DFFR a smaller flip-flop with clear, DFFN a smaller one clocked on the
/// falling edge, NAND2 none of the four. `extra` is added before the closing brace.
inline std::string MiniLibrary(const std::string& extra = "") {
  // The delimiter lib is needed because functions such as "(A^B)" contain the two characters that
  // would end a plain raw string. Backslashes stay as written, so the reader sees the continued
  // lines of FA1. One table unit is 1 fF times 1 V squared, 1e-15 J. Entries around the middle
  // differ from it, as 4 in "1, 4, 9" or 20 among zeros, so that reading another entry changes the
  // result. The functions are spelled in several ways on purpose: "!A" and "A'", "A&B" and "A B".
  // The extra text should end with a line break, or the closing brace joins its last line.
  return R"lib(/* a library for tests */
library (mini) {
  capacitive_load_unit (1,ff);
  voltage_unit : "1V";
  leakage_power_unit : "1nW";
  nom_voltage : 1.0;
  power_lut_template (e3) {
    variable_1 : total_output_net_capacitance;
    index_1 ("1, 2, 3");
  }
  cell (INVB) {
    area : 3;
    pin (A) { direction : input; capacitance : 2; }
    pin (Y) { direction : output; function : "!A";
      internal_power () { related_pin : "A";
        rise_power (scalar) { values ("1"); }
        fall_power (scalar) { values ("1"); } } }
  }
  cell (INVA) {
    area : 2;
    cell_leakage_power : 1;
    pin (A) { direction : input; capacitance : 2; }
    pin (Y) { direction : output; function : "A'";
      internal_power () { related_pin : "A";
        rise_power (e3) { values ("1, 4, 9"); }
        fall_power (e3) { values ("2, 6, 10"); } } }
  }
  cell (NAND2) {
    area : 1;
    pin (A) { direction : input; capacitance : 1; }
    pin (B) { direction : input; capacitance : 1; }
    pin (Y) { direction : output; function : "!(A B)"; }
  }
  cell (HA1) {
    area : 10;
    cell_leakage_power : 2;
    pin (A) { direction : input; capacitance : 2; }
    pin (B) { direction : input; capacitance : 2; }
    pin (C) { direction : output; function : "A&B";
      internal_power () { related_pin : "A";
        rise_power (scalar) { values ("6"); }
        fall_power (scalar) { values ("2"); } } }
    pin (S) { direction : output; function : "(A^B)";
      internal_power () { related_pin : "A"; power (scalar) { values ("12"); } }
      internal_power () { related_pin : "B"; power (scalar) { values ("8"); } } }
  }
  cell (FA1) {
    area : 20;
    cell_leakage_power : 3;
    pin (A) { direction : input; capacitance : 4; }
    pin (B) { direction : input; capacitance : 4; }
    pin (CI) { direction : input; capacitance : 4; }
    pin (S) { direction : output; function : "A^B^CI";
      internal_power () { related_pin : "A";
        rise_power (t33) {
          index_1 ("1, 2, 3");
          index_2 ("1, 2, 3");
          values ("0, 0, 0", \
                  "0, 20, 0", \
                  "0, 0, 0");
        }
        fall_power (t33) {
          index_1 ("1, 2, 3");
          index_2 ("1, 2, 3");
          values ("0, 0, 0", "0, 30, 0", "0, 0, 0");
        } } }
    pin (CO) { direction : output; function : "(A B) + (CI (A + B))";
      internal_power () { related_pin : "A"; power (scalar) { values ("8"); } } }
  }
  cell (DFFR) {
    area : 30;
    ff (IQ, IQN) { next_state : "D"; clocked_on : "CLK"; clear : "!R"; }
    pin (CLK) { direction : input; capacitance : 5; clock : true; }
    pin (D) { direction : input; capacitance : 3; }
    pin (R) { direction : input; capacitance : 3; }
    pin (Q) { direction : output; function : "IQ"; }
  }
  cell (DFFN) {
    area : 20;
    ff (IQ, IQN) { next_state : "D"; clocked_on : "!CLK"; }
    pin (CLK) { direction : input; capacitance : 5; }
    pin (D) { direction : input; capacitance : 3; }
    pin (Q) { direction : output; function : "IQ"; }
  }
  cell (DFF1) {
    area : 40;
    cell_leakage_power : 4;
    ff (IQ, IQN) { next_state : "D"; clocked_on : "CLK"; }
    pin (CLK) { direction : input; capacitance : 5; clock : true;
      internal_power () {
        rise_power (scalar) { values ("3"); }
        fall_power (scalar) { values ("5"); } } }
    pin (D) { direction : input; capacitance : 3; }
    pin (Q) { direction : output; function : "IQ";
      internal_power () { related_pin : "CLK";
        rise_power (scalar) { values ("7"); }
        fall_power (scalar) { values ("9"); } } }
    pin (QN) { direction : output; function : "IQN"; }
  }
)lib" + extra +
         "}\n";
}

}  // namespace ventaric::testing
