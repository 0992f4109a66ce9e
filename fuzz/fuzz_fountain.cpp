// The screenplay reader: any bytes are refused with a message naming the
// file, or read into a tree the scene tree editor could have made (every
// part with an episode, every episode with a scene, no empty frame); every
// scene written as a scene grid file loads back with its frame texts.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "import/FountainReader.h"
#include "import/TextInput.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("f.fountain");
    Screenplay play;
    try {
        play = FountainReader::parse(TextInput::decode(input, name), name, QStringLiteral("f"), QDate(2026, 1, 1));
    } catch (const Failure &failure) {
        FUZZ_CHECK(failure.text().startsWith(name + QLatin1String(": ")), failure.text());
        return 0;
    }
    FUZZ_CHECK(!play.parts.empty(), fuzzBytes(input));
    FUZZ_CHECK(play.info.date.isValid(), fuzzBytes(input));
    for (const ScreenplayPart &part : play.parts) {
        FUZZ_CHECK(!part.episodes.empty(), fuzzBytes(input));
        for (const ScreenplayEpisode &episode : part.episodes) {
            FUZZ_CHECK(!episode.scenes.empty(), fuzzBytes(input));
            for (const ScreenplayScene &scene : episode.scenes) {
                FUZZ_CHECK(!scene.name.isEmpty(), fuzzBytes(input));
                QVector<QString> cells;
                for (const QString &frame : scene.frames) {
                    FUZZ_CHECK(!frame.trimmed().isEmpty(), fuzzBytes(input));
                    FUZZ_CHECK(!frame.contains(QLatin1String("\n\n")), frame);
                    cells << FrameCell::format(frame, QString(), QString());
                }
                SceneGrid grid;
                grid.setCells(cells);
                SceneGrid back;
                SceneGridFile::load(XmlConfig::parse(SceneGridFile::toConfig(grid).serialize()), back);
                for (int i = 0; i < int(cells.size()); ++i)
                    FUZZ_CHECK(FrameCell::parse(back.cell(i)).text == carriable(scene.frames.at(i)), scene.frames.at(i));
            }
        }
    }
    return 0;
}
