// The settings reader: any file reads; what is written from it reads back to
// the same settings and writes the same bytes again.

#include "FuzzCheck.h"
#include "formats/IniSection.h"
#include "settings/Settings.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString section = QStringLiteral("storyfold");
    const QString today = QStringLiteral("16.12.2026");
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The section itself: its keys and values survive a write and a read.
    const IniSection ini = IniSection::fromBytes(input, section);
    const IniSection iniBack = IniSection::fromBytes(ini.toBytes(section), section);
    FUZZ_CHECK(iniBack.entries() == ini.entries(), fuzzBytes(input));

    QStringList problems;
    const Settings first = Settings::fromIni(ini, today, problems);
    const QByteArray once = first.toIni().toBytes(section);
    QStringList problemsAgain;
    const Settings second = Settings::fromIni(IniSection::fromBytes(once, section), today, problemsAgain);
    FUZZ_CHECK(problemsAgain.isEmpty(), problemsAgain.join(u'\n'));
    const QByteArray twice = second.toIni().toBytes(section);
    FUZZ_CHECK(twice == once, fuzzBytes(once));
    return 0;
}
