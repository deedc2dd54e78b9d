#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ventaric {

/// The integers as the coefficient field takes them: "3,0,-25".
std::string CoefListText(std::span<const int64_t> coefs);

}  // namespace ventaric
