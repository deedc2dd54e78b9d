#pragma once

#include <iosfwd>

namespace ventaric {

/// Runs the command line: one estimate from the options, or a batch read from `in`.
/// Returns the exit status: 0 on success, 2 on an error (reported as one line on `err`), also
/// when `out` cannot be written.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace ventaric
