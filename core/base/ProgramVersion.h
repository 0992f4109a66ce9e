#pragma once

#include "base/ProgramVersionNumbers.h"

#include <QCoreApplication>
#include <QString>

// The program's version: what the about box and `storyfold --version` show,
// and what the update server's answer is compared with.
namespace ProgramVersion {
// The project's version, which also names the package.
constexpr int Major = ProgramVersionNumbers::Major;
constexpr int Minor = ProgramVersionNumbers::Minor;

// "Версия программы 2.0 ( сборка 0001 )"
inline QString line()
{
    return QCoreApplication::translate("ProgramVersion", "Версия программы %1.%2 ( сборка 0001 )").arg(Major).arg(Minor);
}
} // namespace ProgramVersion
