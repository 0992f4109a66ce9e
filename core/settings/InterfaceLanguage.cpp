#include "settings/InterfaceLanguage.h"

namespace InterfaceLanguage {

QString choiceOrSystem(const QString &stored)
{
    return stored == Russian || stored == English ? stored : QString();
}

QString resolve(const QString &choice, const QLocale &system)
{
    if (!choiceOrSystem(choice).isEmpty())
        return choice;
    // The languages the user reads, best first (LANGUAGE, LC_MESSAGES, LANG
    // on Linux): the first one the program speaks. The number format's
    // locale says nothing about the language someone reads.
    for (const QString &name : system.uiLanguages()) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian)
            return Russian;
        if (language == QLocale::English)
            return English;
    }
    return English;
}

} // namespace InterfaceLanguage
