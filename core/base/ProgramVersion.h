#pragma once

#include <QString>

// The program's version: what the about box and `storyfold --version` show,
// and what the update server's answer is compared with.
namespace ProgramVersion {
constexpr int Major = 2;

// "Версия программы 2.0 ( сборка 0001 )"
inline QString line()
{
    return QStringLiteral("Версия программы ") + QString::number(Major) + QStringLiteral(".0 ( сборка 0001 )");
}
} // namespace ProgramVersion
