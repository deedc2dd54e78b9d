/*
 * Derives the settings path from the program path, testing only the fourth character from the end.
 */
#include "app/ini_path.h"

namespace ventaric {

QString IniPathFor(const QString& program_path) {
  const qsizetype name_start = program_path.lastIndexOf(QLatin1Char('/')) + 1;
  const qsizetype dot = program_path.size() - 4;
  // A name that is just ".exe" fails the strict comparison and gives ".exe.INI".
  const bool has_extension = dot > name_start && program_path.at(dot) == QLatin1Char('.');
  if (has_extension) {
    return program_path.left(program_path.size() - 3) + QStringLiteral("INI");
  }
  return program_path + QStringLiteral(".INI");
}

}  // namespace ventaric
