#pragma once

#include <QByteArray>
#include <QString>

// A desktop entry (".desktop" file) that starts this program: the program's
// entry in the applications menu, which carries its file types, and the
// shortcut on the user's desktop.
struct DesktopEntry
{
    QString programPath;   // absolute path of the program file
    QString workingFolder; // empty: none
    QString mimeType;      // empty: the entry opens no files
    QString icon;          // icon name in the user's icon theme

    // The file's text, UTF-8. Throws Failure when a path holds a character a
    // desktop entry cannot carry (a line break or another control character).
    QByteArray toText() const;

    // One argument of the Exec key, written so that spaces, Cyrillic letters,
    // quotes, "$", "`", "\" and "%" in it reach the program unchanged: "%"
    // doubled; an argument with a reserved character (blank, quote, "\",
    // "$", "*"...) in double quotes with "\" before '"', '`', '$' and '\',
    // and then every "\" doubled again for the file's string escapes.
    static QString execArgument(const QString &argument);
};
