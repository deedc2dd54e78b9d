#include "app/settings_lines.h"

#include <QFile>
#include <QSaveFile>

namespace ventaric {
namespace {

// Splits `bytes` at CR LF, LF or CR. A last line without a line end counts only when
// `with_tail` is set; after a read error it may be cut short.
std::vector<std::string> SplitLines(const QByteArray& bytes, size_t max_lines, bool with_tail) {
  std::vector<std::string> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size() && lines.size() < max_lines; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.constData() + start, static_cast<size_t>(i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (with_tail && start < bytes.size() && lines.size() < max_lines) {
    lines.emplace_back(bytes.constData() + start, static_cast<size_t>(bytes.size() - start));
  }
  return lines;
}

}  // namespace

std::optional<TextLines> ReadTextLines(const QString& path, size_t max_lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const bool complete = file.error() == QFileDevice::NoError;
  return TextLines{SplitLines(bytes, max_lines, complete), complete};
}

bool WriteTextLines(const QString& path, const std::vector<std::string>& lines) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (const std::string& line : lines) {
    const QByteArray bytes = QByteArray::fromStdString(line) + "\r\n";
    if (file.write(bytes) != bytes.size()) {
      file.cancelWriting();
      break;
    }
  }
  return file.commit();
}

}  // namespace ventaric
