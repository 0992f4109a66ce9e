#pragma once

#include <QLocale>
#include <QString>

// The language of the program's texts. The program is written in Russian;
// English is its one translation. The user's choice ("Language" in the
// settings) wins; without one the system's languages decide: the first of
// them the program speaks, English when it speaks none of them.
namespace InterfaceLanguage {

inline const QString Russian = QStringLiteral("ru");
inline const QString English = QStringLiteral("en");

// `stored` when it names a language the program speaks, else empty (follow
// the system): a hand-edited "de" must not leave the program without texts.
QString choiceOrSystem(const QString &stored);

// The language to speak: the choice when there is one, else the system's.
QString resolve(const QString &choice, const QLocale &system);

} // namespace InterfaceLanguage
