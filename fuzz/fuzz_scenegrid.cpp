// The scene grid loader: any document is refused or loaded; the editor's
// loader and the direct reader refuse the same documents and see the same
// frames; a loaded grid written out and loaded again is the same grid and
// writes the same bytes.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "formats/SceneFileReader.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/SceneGrid.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlConfig config;
    try {
        config = XmlConfig::parse(input);
    } catch (const Failure &) {
        return 0;
    }

    SceneGrid grid;
    bool loaded = true;
    try {
        SceneGridFile::load(config, grid);
    } catch (const Failure &) {
        loaded = false;
    }
    bool read = true;
    SceneFileReader::Scene scene;
    try {
        scene = SceneFileReader::read(config);
    } catch (const Failure &) {
        read = false;
    }
    FUZZ_CHECK(loaded == read, fuzzBytes(input));
    if (!loaded)
        return 0;
    if (config.boolValue(u"grid/saveoptions/create", false) && config.boolValue(u"grid/saveoptions/content", false)) {
        FUZZ_CHECK(scene.rows == grid.rowCount(), fuzzBytes(input));
        FUZZ_CHECK(scene.frames() == grid.cells(), fuzzBytes(input));
    }

    const QByteArray once = SceneGridFile::toConfig(grid).serialize();
    SceneGrid back;
    try {
        const QStringList problems = SceneGridFile::load(XmlConfig::parse(once), back);
        FUZZ_CHECK(problems.isEmpty(), problems.join(u'\n'));
    } catch (const Failure &f) {
        fuzzFailed("a written grid loads", f.text() + QLatin1Char('\n') + fuzzBytes(once));
    }
    QVector<QString> expected = grid.cells();
    for (QString &cell : expected)
        cell = carriable(cell);
    FUZZ_CHECK(back.cells() == expected, fuzzBytes(once));
    FUZZ_CHECK(back.position() == grid.position(), fuzzBytes(once));
    FUZZ_CHECK(back.defaultRowHeight() == grid.defaultRowHeight(), fuzzBytes(once));
    FUZZ_CHECK(SceneGridFile::toConfig(back).serialize() == once, fuzzBytes(once));
    return 0;
}
