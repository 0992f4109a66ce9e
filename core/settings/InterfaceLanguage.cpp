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
    return system.language() == QLocale::Russian ? Russian : English;
}

} // namespace InterfaceLanguage
