/*
 * Maps Settings to and from one IniSection. fromIni starts from readDefaults and overlays each key
 * through Reader, which falls back key by key on a missing or malformed value and records colours
 * that do not parse; the result is then clamped into range. toIni writes every key in a fixed
 * order and puts text on one line. readDefaults and firstRunDefaults differ only in autoUpdate.
 */
#include "settings/Settings.h"

#include "settings/ColorText.h"
#include "settings/InterfaceLanguage.h"
#include "formats/IniSection.h"

#include <algorithm>
#include <limits>

namespace {
// Stored whole as the "ColorX=…" lines of customColors, not as parsed colours.
const char *const DefaultPalette[Settings::PaletteSize] = {
    "ColorA=FF0000", "ColorB=800040", "ColorC=8000FF", "ColorD=80FF",   "ColorE=8000",
    "ColorF=FF80FF", "ColorG=0",      "ColorH=FFFF00", "ColorI=A00000", "ColorJ=FF0080",
    "ColorK=FF",     "ColorL=FFFF",   "ColorM=808040", "ColorN=400040", "ColorO=FFFFFF",
    "ColorP=FF80",
    // Never read back; white until the user picks something else.
    "ColorQ=FFFFFF", "ColorR=FFFFFF", "ColorS=FFFFFF", "ColorT=FFFFFF",
};

// key("lastItem", 3) gives "lastItem3".
QString key(const char *name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

// Reads keys one by one with their defaults and collects colour problems.
class Reader
{
public:
    Reader(const IniSection &ini, QStringList &problems) : m_ini(ini), m_problems(problems) {}

    // The text is trimmed before conversion, so " 12 " gives 12, while a missing key, "" or "12x"
    // gives the fallback.
    int integer(const QString &key, int fallback) const
    {
        const std::optional<QString> text = m_ini.value(key);
        bool ok = false;
        const int value = text ? text->trimmed().toInt(&ok) : 0;
        return ok ? value : fallback;
    }
    // Any non-zero integer counts as true, so "2" is on; text that is not an integer keeps the
    // fallback.
    bool boolean(const QString &key, bool fallback) const
    {
        return integer(key, fallback ? 1 : 0) != 0;
    }
    QString string(const QString &key, const QString &fallback) const
    {
        return m_ini.value(key).value_or(fallback);
    }
    // A bad value falls back to parsing `fallback`, so callers must pass a text that colorFromText
    // accepts, as the "$" literals in fromIni do; the dereference below relies on it.
    QColor color(const QString &key, const QString &fallback) const
    {
        const QString text = string(key, fallback);
        if (const std::optional<QColor> color = colorFromText(text))
            return *color;
        // "ColorPen" is read twice; one complaint is enough.
        const QString problem = Settings::tr("%1: \"%2\" не является цветом").arg(key, text);
        if (!m_problems.contains(problem))
            m_problems << problem;
        return *colorFromText(fallback);
    }

private:
    const IniSection &m_ini;
    QStringList &m_problems;
};
} // namespace

int Settings::autoSaveIntervalMs(int minutes)
{
    // Computed in 64 bits: 0 minutes becomes 1 minute, or 60000 ms, while 40000 minutes is
    // 2,400,000,000 ms, past the int range, so it is cut to 2147483647.
    const qint64 ms = qint64(std::max(1, minutes)) * 60000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

Settings Settings::readDefaults(const QString &today)
{
    Settings s;
    s.autoUpdate = false;
    s.autoUpdateTime = today;
    s.sequencePrefix = QStringLiteral("film_");
    // These are the same colours fromIni passes as fallbacks for "ColorPen" and "ColorBrush".
    s.dialogColor = colorFromValue(0xCCCCCC);
    s.penColor = colorFromValue(0x000000);
    s.brushColor = colorFromValue(0xCCCCCC);
    s.partPrefix = Settings::tr("Часть");
    s.episodePrefix = Settings::tr("Эпизод");
    s.scenePrefix = Settings::tr("Сцена");
    for (const char *entry : DefaultPalette)
        s.customColors << QLatin1String(entry);
    // Every one of the ToolCount tools starts at opacity 255 and size 5, both inside the clamp
    // ranges fromIni uses.
    s.toolOpacity.fill(255);
    s.toolSize.fill(5);
    return s;
}

Settings Settings::firstRunDefaults(const QString &today)
{
    Settings s = readDefaults(today);
    s.autoUpdate = true;
    return s;
}

Settings Settings::fromIni(const IniSection &ini, const QString &today, QStringList &problems)
{
    // Starting from the read defaults is what lets a missing key keep its default, because every
    // read below passes the current field as its fallback.
    Settings s = readDefaults(today);
    const Reader r(ini, problems);
    s.autoUpdate = r.boolean(QStringLiteral("AutoUpdate"), s.autoUpdate);
    s.autoUpdateTime = r.string(QStringLiteral("AutoUpdateTime"), s.autoUpdateTime);
    s.firstName = r.string(QStringLiteral("Name"), s.firstName);
    s.familyName = r.string(QStringLiteral("Family"), s.familyName);
    s.patronymic = r.string(QStringLiteral("Otchestvo"), s.patronymic);
    s.picturesAsPng = r.boolean(QStringLiteral("JPGonoff"), s.picturesAsPng);
    s.framesPerSecond = r.integer(QStringLiteral("FramePerSecond"), s.framesPerSecond);
    s.sequencePrefix = r.string(QStringLiteral("PrefixSec"), s.sequencePrefix);
    // "ColorPen" serves twice with different defaults.
    s.dialogColor = r.color(QStringLiteral("ColorPen"), QStringLiteral("$cccccc"));
    s.penColor = r.color(QStringLiteral("ColorPen"), QStringLiteral("$000000"));
    s.brushColor = r.color(QStringLiteral("ColorBrush"), QStringLiteral("$cccccc"));
    s.autoSaveMinutes = r.integer(QStringLiteral("AutoSaveTime"), s.autoSaveMinutes);
    s.partPrefix = r.string(QStringLiteral("PrefixChast"), s.partPrefix);
    s.episodePrefix = r.string(QStringLiteral("PrefixEpizod"), s.episodePrefix);
    s.scenePrefix = r.string(QStringLiteral("PrefixScena"), s.scenePrefix);
    // A negative margin becomes 0, and one above MaxPrintMargin becomes that bound.
    s.printTop = std::clamp(r.integer(QStringLiteral("PrintTop"), s.printTop), 0, MaxPrintMargin);
    s.printLeft = std::clamp(r.integer(QStringLiteral("PrintLeft"), s.printLeft), 0, MaxPrintMargin);
    s.printRight = std::clamp(r.integer(QStringLiteral("PrintRight"), s.printRight), 0, MaxPrintMargin);
    s.printBottom = std::clamp(r.integer(QStringLiteral("PrintBottom"), s.printBottom), 0, MaxPrintMargin);
    // Only the first PaletteReadCount entries, keys "ColorPen0" to "ColorPen15", are read, and the
    // last four keep their defaults. The text is stored as read, without being checked.
    for (int i = 0; i < PaletteReadCount; ++i)
        s.customColors[i] = r.string(key("ColorPen", i), s.customColors.at(i));
    for (int i = 0; i < ToolCount; ++i) {
        // Each tool's value is clamped on its own: "Opasity3=0" becomes 1 and "Size3=99" becomes
        // 24.
        s.toolOpacity[i] = std::clamp(r.integer(key("Opasity", i), s.toolOpacity[i]), MinToolOpacity, MaxToolOpacity);
        s.toolSize[i] = std::clamp(r.integer(key("Size", i), s.toolSize[i]), MinToolSize, MaxToolSize);
    }
    // A missing "lastItem" key leaves its slot empty.
    for (int i = 0; i < RecentFiles::SlotCount; ++i)
        s.recentFiles.setSlot(i, r.string(key("lastItem", i), QString()));
    s.updateServer = r.string(QStringLiteral("UpdateServer"), QString());
    // A code the program does not speak, such as "de", is stored as empty and so follows the
    // system.
    s.interfaceLanguage = InterfaceLanguage::choiceOrSystem(r.string(QStringLiteral("Language"), QString()));
    s.stretchPictures = r.boolean(QStringLiteral("StretchPictures"), false);
    // framesPerSecond, autoSaveMinutes and printFontSize are clamped last; printFontSize is never
    // read, so it stays at its default.
    s.bringIntoRanges();
    return s;
}

void Settings::bringIntoRanges()
{
    // For example, 0 frames per second becomes 1 and 500 becomes 100.
    framesPerSecond = std::clamp(framesPerSecond, MinFramesPerSecond, MaxFramesPerSecond);
    autoSaveMinutes = std::clamp(autoSaveMinutes, MinAutoSaveMinutes, MaxAutoSaveMinutes);
    printFontSize = std::clamp(printFontSize, MinPrintFontSize, MaxPrintFontSize);
}

IniSection Settings::toIni() const
{
    IniSection ini;
    // Names, prefixes and the like are one-line fields: a line break that
    // got into one (pasted text) is written as a space, never as a break
    // that would cut the value and inject a key of its own.
    const auto put = [&ini](const QString &k, const QString &v) { ini.setValue(k, IniSection::oneLine(v)); };
    const auto putInt = [&put](const QString &k, int v) { put(k, QString::number(v)); };
    // "Version" is written first, but fromIni never reads it.
    putInt(QStringLiteral("Version"), Version);
    putInt(QStringLiteral("AutoUpdate"), autoUpdate ? 1 : 0);
    put(QStringLiteral("AutoUpdateTime"), autoUpdateTime);
    put(QStringLiteral("Name"), firstName);
    put(QStringLiteral("Family"), familyName);
    put(QStringLiteral("Otchestvo"), patronymic);
    putInt(QStringLiteral("JPGonoff"), picturesAsPng ? 1 : 0);
    putInt(QStringLiteral("FramePerSecond"), framesPerSecond);
    put(QStringLiteral("PrefixSec"), sequencePrefix);
    // dialogColor has no key of its own; only penColor is written to "ColorPen".
    put(QStringLiteral("ColorPen"), colorToText(penColor));
    put(QStringLiteral("ColorBrush"), colorToText(brushColor));
    putInt(QStringLiteral("PenSize"), penSize);
    putInt(QStringLiteral("PenOpasity"), penOpacity);
    putInt(QStringLiteral("PageNumber"), pageNumber);
    putInt(QStringLiteral("PrintTop"), printTop);
    putInt(QStringLiteral("PrintLeft"), printLeft);
    putInt(QStringLiteral("PrintRight"), printRight);
    putInt(QStringLiteral("PrintBottom"), printBottom);
    putInt(QStringLiteral("AutoSaveTime"), autoSaveMinutes);
    put(QStringLiteral("PrefixChast"), partPrefix);
    put(QStringLiteral("PrefixEpizod"), episodePrefix);
    put(QStringLiteral("PrefixScena"), scenePrefix);
    // All entries of customColors are written, including the ones fromIni does not read back.
    for (int i = 0; i < customColors.size(); ++i)
        put(key("ColorPen", i), customColors.at(i));
    for (int i = 0; i < ToolCount; ++i)
        putInt(key("Opasity", i), toolOpacity[i]);
    for (int i = 0; i < ToolCount; ++i)
        putInt(key("Size", i), toolSize[i]);
    // A path is a path: one with a line break (legal on Linux) cannot be
    // stored here and is left out of the list rather than written changed.
    for (int i = 0; i < RecentFiles::SlotCount; ++i) {
        const QString &path = recentFiles.slot(i);
        // setValue is called directly here, because put would pass the path through oneLine and
        // store a changed path.
        ini.setValue(key("lastItem", i), IniSection::canHold(path) ? path : QString());
    }
    // Only someone who runs their own update server sets this; everyone else
    // keeps following the program's default.
    if (!updateServer.isEmpty())
        put(QStringLiteral("UpdateServer"), updateServer);
    // Written only when chosen, so that the file of someone who never
    // touched these stays what it always was.
    if (!interfaceLanguage.isEmpty())
        put(QStringLiteral("Language"), interfaceLanguage);
    if (stretchPictures)
        putInt(QStringLiteral("StretchPictures"), 1);
    return ini;
}

bool Settings::operator==(const Settings &o) const
{
    // printFontSize is compared even though toIni never writes it, so two settings that would save
    // to the same file can still differ.
    return autoUpdate == o.autoUpdate && autoUpdateTime == o.autoUpdateTime && firstName == o.firstName
           && familyName == o.familyName && patronymic == o.patronymic && picturesAsPng == o.picturesAsPng
           && framesPerSecond == o.framesPerSecond && sequencePrefix == o.sequencePrefix && dialogColor == o.dialogColor
           && penColor == o.penColor && brushColor == o.brushColor && penSize == o.penSize
           && penOpacity == o.penOpacity && pageNumber == o.pageNumber && printTop == o.printTop
           && printLeft == o.printLeft && printRight == o.printRight && printBottom == o.printBottom
           && autoSaveMinutes == o.autoSaveMinutes && partPrefix == o.partPrefix && episodePrefix == o.episodePrefix
           && scenePrefix == o.scenePrefix && customColors == o.customColors && toolOpacity == o.toolOpacity
           && toolSize == o.toolSize && recentFiles == o.recentFiles && updateServer == o.updateServer
           && interfaceLanguage == o.interfaceLanguage && stretchPictures == o.stretchPictures
           && printFontSize == o.printFontSize;
}
