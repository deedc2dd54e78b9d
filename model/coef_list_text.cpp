#include "model/coef_list_text.h"

namespace ventaric {

std::string CoefListText(std::span<const int64_t> coefs) {
  std::string text;
  for (const int64_t c : coefs) {
    if (!text.empty()) text += ',';
    text += std::to_string(c);
  }
  return text;
}

}  // namespace ventaric
