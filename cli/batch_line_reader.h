#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace ventaric {

/// The longest batch line answered: room for a coefficient list of a few million characters
/// and every other field; a longer line gets an error, without being held in memory.
inline constexpr size_t kMaxBatchLineBytes = size_t{16} << 20;

/// What reading one batch line found.
enum class LineRead { kLine, kTooLong, kNoMemory, kEnd };

/// Reads the next line of `in`, without its "\n", into `line`. A line of more than `max_bytes`
/// bytes is skipped to its end and gives kTooLong, one that memory cannot hold kNoMemory; kEnd
/// when no byte is left.
LineRead ReadBatchLine(std::istream& in, std::string& line, size_t max_bytes);

}  // namespace ventaric
