#include "cli/batch_line_reader.h"

#include <istream>

namespace ventaric {

LineRead ReadBatchLine(std::istream& in, std::string& line, size_t max_bytes) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::istream::traits_type;
  bool any = false;
  bool too_long = false;
  for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof());
       c = buffer->sbumpc()) {
    any = true;
    if (Traits::to_char_type(c) == '\n') break;
    if (line.size() < max_bytes) {
      line.push_back(Traits::to_char_type(c));
    } else {
      too_long = true;
    }
  }
  if (!any) return LineRead::kEnd;
  if (too_long) {
    line.clear();
    line.shrink_to_fit();
    return LineRead::kTooLong;
  }
  return LineRead::kLine;
}

}  // namespace ventaric
