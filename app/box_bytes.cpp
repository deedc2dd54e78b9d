/*
 * Converts box texts between 8-bit bytes and QString, handing back the stored bytes while the box
 * still shows their text.
 */
#include "app/box_bytes.h"

namespace ventaric {

QString FromLocal8Bit(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string BoxBytes(const QString& shown, const std::optional<KeptText>& kept) {
  if (kept && kept->shown == shown) return kept->bytes;
  return shown.toLocal8Bit().toStdString();
}

}  // namespace ventaric
