#pragma once

#include "settings/RecentFiles.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>

class IniSection;

// Every value the program keeps in its settings file, with the two sets of
// defaults: the read defaults fill keys missing from an existing file; the
// first-run defaults apply when no settings folder existed at start and
// nothing is read. They differ only in `autoUpdate`.
struct Settings
{
    Q_DECLARE_TR_FUNCTIONS(Settings)

public:
    static constexpr int ToolCount = 25;
    static constexpr int PaletteSize = 20; // "ColorA" to "ColorT"
    static constexpr int PaletteReadCount = 16; // only these come back at start
    static constexpr int Version = 2;
    // Ranges of the numbers read back; a value outside comes in as the
    // nearest bound (a hand-edited or damaged file must not reach the painter
    // or the printer as a negative size or margin).
    static constexpr int MaxPrintMargin = 10000;
    static constexpr int MinToolSize = 1, MaxToolSize = 24; // the size slider's range
    static constexpr int MinToolOpacity = 1, MaxToolOpacity = 255;

    // The ranges the preferences allow. Values outside them, read from a
    // hand-edited file, are brought to the nearest end: a film of 0 frames
    // per second would make every duration a division by zero.
    static constexpr int MinFramesPerSecond = 1;
    static constexpr int MaxFramesPerSecond = 100;
    static constexpr int MinAutoSaveMinutes = 0;
    static constexpr int MaxAutoSaveMinutes = 1111;
    static constexpr int MinPrintFontSize = 8;
    static constexpr int MaxPrintFontSize = 88;
    static constexpr int DefaultPrintFontSize = 24;

    bool autoUpdate = false;        // "AutoUpdate"
    QString autoUpdateTime;         // "AutoUpdateTime": a date in the locale's short format
    QString firstName;              // "Name"
    QString familyName;             // "Family"
    QString patronymic;             // "Otchestvo"
    bool picturesAsPng = true;      // "JPGonoff": pictures and sequences as PNG, else BMP
    int framesPerSecond = 24;       // "FramePerSecond"
    QString sequencePrefix;         // "PrefixSec": file name prefix of exported sequences
    QColor dialogColor;             // "ColorPen" read with "$cccccc": the colour dialog's colour
    QColor penColor;                // "ColorPen" read with "$000000"; written from here
    QColor brushColor;              // "ColorBrush"
    int penSize = 5;                // "PenSize", written only
    int penOpacity = 255;           // "PenOpasity", written only
    int pageNumber = 0;             // "PageNumber", written only
    int printTop = 200;             // "PrintTop" … "PrintBottom": page-setup margins
    int printLeft = 200;
    int printRight = 200;
    int printBottom = 200;
    int autoSaveMinutes = 24;       // "AutoSaveTime", minutes
    QString partPrefix;             // "PrefixChast": word for new parts
    QString episodePrefix;          // "PrefixEpizod": word for new episodes
    QString scenePrefix;            // "PrefixScena": word for new scenes
    QStringList customColors;       // "ColorPen" + i: "Color" + letter + "=" + hex 00BBGGRR
    std::array<int, ToolCount> toolOpacity{}; // "Opasity" + i
    std::array<int, ToolCount> toolSize{}; // "Size" + i
    RecentFiles recentFiles;        // "lastItem" + i
    QString updateServer;           // "UpdateServer": empty for the program's own; written only when set
    QString interfaceLanguage;      // "Language": "ru", "en", or empty to follow the system; written only when set
    bool stretchPictures = false;   // "StretchPictures": pictures brought in fill the frame; written only when on

    // The print font size of the preferences. Not kept in the file: every
    // run starts with 24. The storyboard grid draws at half of it.
    int printFontSize = DefaultPrintFontSize;

    // Brings the ranged values into their ranges.
    void bringIntoRanges();

    // The autosave timer's interval in milliseconds for `minutes`: at least a
    // minute, and at most what a timer holds (minutes × 60000 overflows an int
    // past 35791 minutes).
    static int autoSaveIntervalMs(int minutes);

    static Settings readDefaults(const QString &today);
    static Settings firstRunDefaults(const QString &today);

    // Reads every key in the order the program always has. A missing key or a
    // malformed number takes the read default. A colour that is not a colour
    // also takes its default, and a line for `problems` says which; the other
    // keys are still read, so the next write does not lose them.
    static Settings fromIni(const IniSection &ini, const QString &today, QStringList &problems);

    // Every key in the file's order: "Version" first, … "lastItem11" last.
    // Text fields go on one line (a line break becomes a space); a recent
    // file whose path holds a line break is written as an empty slot.
    IniSection toIni() const;

    bool operator==(const Settings &o) const;
    bool operator!=(const Settings &o) const { return !(*this == o); }
};
