#pragma once

#include <QString>
#include <optional>
#include <string>

namespace ventaric {

/// A box text as the settings file gave it: its bytes and the text the box shows for them.
struct KeptText {
  std::string bytes;
  QString shown;
};

/// The text that the system's 8-bit bytes stand for (invalid sequences show as U+FFFD).
QString FromLocal8Bit(const std::string& bytes);

/// A box's text as 8-bit bytes: the kept bytes while the box still shows what they gave, so that
/// bytes the 8-bit conversion cannot carry (not UTF-8) survive unchanged; otherwise `shown`
/// converted to the system's 8-bit encoding.
std::string BoxBytes(const QString& shown, const std::optional<KeptText>& kept);

}  // namespace ventaric
