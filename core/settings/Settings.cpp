#include "settings/Settings.h"

#include "settings/ColorText.h"
#include "formats/IniSection.h"

namespace {
const char *const DefaultPalette[Settings::PaletteSize] = {
    "ColorA=FF0000", "ColorB=800040", "ColorC=8000FF", "ColorD=80FF",   "ColorE=8000",
    "ColorF=FF80FF", "ColorG=0",      "ColorH=FFFF00", "ColorI=A00000", "ColorJ=FF0080",
    "ColorK=FF",     "ColorL=FFFF",   "ColorM=808040", "ColorN=400040", "ColorO=FFFFFF",
    "ColorP=FF80",
    // Never read back; white until the user picks something else.
    "ColorQ=FFFFFF", "ColorR=FFFFFF", "ColorS=FFFFFF", "ColorT=FFFFFF",
};

QString key(const char *name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

// Reads keys one by one with their defaults and collects colour problems.
class Reader
{
public:
    Reader(const IniSection &ini, QStringList &problems) : m_ini(ini), m_problems(problems) {}

    int integer(const QString &key, int fallback) const
    {
        const std::optional<QString> text = m_ini.value(key);
        bool ok = false;
        const int value = text ? text->trimmed().toInt(&ok) : 0;
        return ok ? value : fallback;
    }
    bool boolean(const QString &key, bool fallback) const
    {
        return integer(key, fallback ? 1 : 0) != 0;
    }
    QString string(const QString &key, const QString &fallback) const
    {
        return m_ini.value(key).value_or(fallback);
    }
    QColor color(const QString &key, const QString &fallback) const
    {
        const QString text = string(key, fallback);
        if (const std::optional<QColor> color = colorFromText(text))
            return *color;
        // "ColorPen" is read twice; one complaint is enough.
        const QString problem = key + QStringLiteral(": \"") + text + QStringLiteral("\" не является цветом");
        if (!m_problems.contains(problem))
            m_problems << problem;
        return *colorFromText(fallback);
    }

private:
    const IniSection &m_ini;
    QStringList &m_problems;
};
} // namespace

Settings Settings::readDefaults(const QString &today)
{
    Settings s;
    s.autoUpdate = false;
    s.autoUpdateTime = today;
    s.prefixSec = QStringLiteral("film_");
    s.dialogColor = colorFromValue(0xCCCCCC);
    s.PenColor = colorFromValue(0x000000);
    s.BrushColor = colorFromValue(0xCCCCCC);
    s.prefixChast = QStringLiteral("Часть");
    s.prefixEpizod = QStringLiteral("Эпизод");
    s.prefixScena = QStringLiteral("Сцена");
    for (const char *entry : DefaultPalette)
        s.customColors << QLatin1String(entry);
    s.ToolOpacity.fill(255);
    s.ToolSize.fill(5);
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
    Settings s = readDefaults(today);
    const Reader r(ini, problems);
    s.autoUpdate = r.boolean(QStringLiteral("AutoUpdate"), s.autoUpdate);
    s.autoUpdateTime = r.string(QStringLiteral("AutoUpdateTime"), s.autoUpdateTime);
    s.name = r.string(QStringLiteral("Name"), s.name);
    s.family = r.string(QStringLiteral("Family"), s.family);
    s.otchestvo = r.string(QStringLiteral("Otchestvo"), s.otchestvo);
    s.jpgOnOff = r.boolean(QStringLiteral("JPGonoff"), s.jpgOnOff);
    s.framePerSecond = r.integer(QStringLiteral("FramePerSecond"), s.framePerSecond);
    s.prefixSec = r.string(QStringLiteral("PrefixSec"), s.prefixSec);
    // "ColorPen" serves twice with different defaults.
    s.dialogColor = r.color(QStringLiteral("ColorPen"), QStringLiteral("$cccccc"));
    s.PenColor = r.color(QStringLiteral("ColorPen"), QStringLiteral("$000000"));
    s.BrushColor = r.color(QStringLiteral("ColorBrush"), QStringLiteral("$cccccc"));
    s.autoSaveTime = r.integer(QStringLiteral("AutoSaveTime"), s.autoSaveTime);
    s.prefixChast = r.string(QStringLiteral("PrefixChast"), s.prefixChast);
    s.prefixEpizod = r.string(QStringLiteral("PrefixEpizod"), s.prefixEpizod);
    s.prefixScena = r.string(QStringLiteral("PrefixScena"), s.prefixScena);
    s.printTop = r.integer(QStringLiteral("PrintTop"), s.printTop);
    s.printLeft = r.integer(QStringLiteral("PrintLeft"), s.printLeft);
    s.printRight = r.integer(QStringLiteral("PrintRight"), s.printRight);
    s.printBottom = r.integer(QStringLiteral("PrintBottom"), s.printBottom);
    for (int i = 0; i < PaletteReadCount; ++i)
        s.customColors[i] = r.string(key("ColorPen", i), s.customColors.at(i));
    for (int i = 0; i < ToolCount; ++i) {
        s.ToolOpacity[i] = r.integer(key("Opasity", i), s.ToolOpacity[i]);
        s.ToolSize[i] = r.integer(key("Size", i), s.ToolSize[i]);
    }
    for (int i = 0; i < RecentFiles::SlotCount; ++i)
        s.recentFiles.setSlot(i, r.string(key("lastItem", i), QString()));
    return s;
}

IniSection Settings::toIni() const
{
    IniSection ini;
    const auto put = [&ini](const QString &k, const QString &v) { ini.setValue(k, v); };
    const auto putInt = [&put](const QString &k, int v) { put(k, QString::number(v)); };
    putInt(QStringLiteral("Version"), Version);
    putInt(QStringLiteral("AutoUpdate"), autoUpdate ? 1 : 0);
    put(QStringLiteral("AutoUpdateTime"), autoUpdateTime);
    put(QStringLiteral("Name"), name);
    put(QStringLiteral("Family"), family);
    put(QStringLiteral("Otchestvo"), otchestvo);
    putInt(QStringLiteral("JPGonoff"), jpgOnOff ? 1 : 0);
    putInt(QStringLiteral("FramePerSecond"), framePerSecond);
    put(QStringLiteral("PrefixSec"), prefixSec);
    put(QStringLiteral("ColorPen"), colorToText(PenColor));
    put(QStringLiteral("ColorBrush"), colorToText(BrushColor));
    putInt(QStringLiteral("PenSize"), penSize);
    putInt(QStringLiteral("PenOpasity"), penOpasity);
    putInt(QStringLiteral("PageNumber"), pageNumber);
    putInt(QStringLiteral("PrintTop"), printTop);
    putInt(QStringLiteral("PrintLeft"), printLeft);
    putInt(QStringLiteral("PrintRight"), printRight);
    putInt(QStringLiteral("PrintBottom"), printBottom);
    putInt(QStringLiteral("AutoSaveTime"), autoSaveTime);
    put(QStringLiteral("PrefixChast"), prefixChast);
    put(QStringLiteral("PrefixEpizod"), prefixEpizod);
    put(QStringLiteral("PrefixScena"), prefixScena);
    for (int i = 0; i < customColors.size(); ++i)
        put(key("ColorPen", i), customColors.at(i));
    for (int i = 0; i < ToolCount; ++i)
        putInt(key("Opasity", i), ToolOpacity[i]);
    for (int i = 0; i < ToolCount; ++i)
        putInt(key("Size", i), ToolSize[i]);
    for (int i = 0; i < RecentFiles::SlotCount; ++i)
        put(key("lastItem", i), recentFiles.slot(i));
    return ini;
}

bool Settings::operator==(const Settings &o) const
{
    return autoUpdate == o.autoUpdate && autoUpdateTime == o.autoUpdateTime && name == o.name
           && family == o.family && otchestvo == o.otchestvo && jpgOnOff == o.jpgOnOff
           && framePerSecond == o.framePerSecond && prefixSec == o.prefixSec && dialogColor == o.dialogColor
           && PenColor == o.PenColor && BrushColor == o.BrushColor && penSize == o.penSize
           && penOpasity == o.penOpasity && pageNumber == o.pageNumber && printTop == o.printTop
           && printLeft == o.printLeft && printRight == o.printRight && printBottom == o.printBottom
           && autoSaveTime == o.autoSaveTime && prefixChast == o.prefixChast && prefixEpizod == o.prefixEpizod
           && prefixScena == o.prefixScena && customColors == o.customColors && ToolOpacity == o.ToolOpacity
           && ToolSize == o.ToolSize && recentFiles == o.recentFiles;
}
