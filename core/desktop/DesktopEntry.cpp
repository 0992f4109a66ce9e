/*
 * Builds the text of a desktop entry and the Exec argument for the program path. Every path that
 * goes into the file passes refuseControlCharacters first, so the key=value lines can never be
 * broken. Exec values get the Exec quoting rules and then the string escape; Path and Icon get
 * only the string escape.
 */
#include "desktop/DesktopEntry.h"

#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {
void refuseControlCharacters(const QString &text)
{
    // Refuses DEL and every character below 0x20, a line break among them. The message shows the
    // path with native separators and its whitespace collapsed.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw Failure(QCoreApplication::translate(
                              "DesktopEntry", "путь \"%1\" содержит управляющий символ и не может быть записан в ярлык")
                              .arg(QDir::toNativeSeparators(text).simplified()));
}

// A value of type string: only "\" needs its escape here.
QString stringValue(const QString &text)
{
    refuseControlCharacters(text);
    QString out = text;
    // With control characters refused, the backslash is the only character left that needs the
    // string escape.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}
} // namespace

QString DesktopEntry::execArgument(const QString &argument)
{
    refuseControlCharacters(argument);
    // Quoted only when it must be: some readers of Exec (xdg-mime among
    // them) take the first blank-separated word as the program as it stands.
    static const QString Reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // A word with no reserved character is written bare, so a reader that takes the first
    // blank-separated word as the program finds the right path.
    const bool plain = std::none_of(argument.begin(), argument.end(), [](QChar c) { return Reserved.contains(c); });
    if (plain) {
        QString word = argument;
        // "%" starts a field code in Exec, so a literal one is doubled, even inside quotes.
        word.replace(QLatin1Char('%'), QStringLiteral("%%"));
        return word;
    }
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        // Inside double quotes, these four characters take a backslash before them.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Every backslash is doubled for the file's string escapes: a b\c first becomes "a b\\c" and
    // then "a b\\\\c" in the file.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

QByteArray DesktopEntry::toText() const
{
    QString exec = execArgument(programPath);
    // " %f" is added only for an entry with a file type, so the launcher passes the chosen file to
    // the program.
    if (!mimeType.isEmpty())
        exec += QStringLiteral(" %f");
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n"
                                  "Name=Storyfold\n"
                                  "GenericName=Storyboard Editor\n"
                                  "GenericName[ru]=Редактор раскадровок\n"
                                  "Comment=Storyboards and the running time of film scenes\n"
                                  "Comment[ru]=Создание раскадровок и расчёт времени сцен фильма\n");
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    if (!workingFolder.isEmpty())
        text += QStringLiteral("Path=") + stringValue(workingFolder) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + stringValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Graphics;2DGraphics;\n");
    if (!mimeType.isEmpty())
        text += QStringLiteral("MimeType=") + mimeType + QStringLiteral(";\n");
    return text.toUtf8();
}
