#pragma once

#include <QString>

namespace ventaric {

/// The settings file beside the program: a three-character extension is replaced by "INI"
/// ("calc.exe" gives "calc.INI"); a name without one gets ".INI" appended.
QString IniPathFor(const QString& program_path);

}  // namespace ventaric
