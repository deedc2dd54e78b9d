/*
 * Takes one line byte by byte from the stream buffer; a line that cannot be kept is still consumed
 * to its end, so the next call starts on a fresh line.
 */
#include "cli/batch_line_reader.h"

#include <istream>
#include <new>

namespace ventaric {

LineRead ReadBatchLine(std::istream& in, std::string& line, size_t max_bytes) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::istream::traits_type;
  LineRead read = LineRead::kEnd;
  for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof());
       c = buffer->sbumpc()) {
    // Set before the newline test, so that an empty line is not taken for the end.
    if (read == LineRead::kEnd) read = LineRead::kLine;
    if (Traits::to_char_type(c) == '\n') break;
    if (read != LineRead::kLine) continue;  // skipping the rest of a line that is not kept
    if (line.size() == max_bytes) {
      read = LineRead::kTooLong;
      continue;
    }
    try {
      line.push_back(Traits::to_char_type(c));
    } catch (const std::bad_alloc&) {
      read = LineRead::kNoMemory;
    }
  }
  // Frees the storage, which clear() would keep.
  if (read != LineRead::kLine) std::string().swap(line);
  return read;
}

}  // namespace ventaric
