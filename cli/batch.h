#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace ventaric {

/// The answer to one batch line: a JSON object of field keys and box texts (missing keys take
/// the defaults) gives the result object or {"error":…,"field":…}; a line that is no such
/// object gives an error object too, and so does a line that runs out of memory. No state
/// carries from one line to the next.
std::string BatchLine(std::string_view line);

/// Answers every line of `in` on `out`, in order, one line each, flushed line by line; a line
/// longer than kMaxBatchLineBytes gets an error. Stops and returns false as soon as `out`
/// fails (its reader is gone); true when every line was answered.
bool RunBatch(std::istream& in, std::ostream& out);

}  // namespace ventaric
