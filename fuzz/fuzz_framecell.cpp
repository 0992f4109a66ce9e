// The frame cell: any text taken apart and put together again gives a cell
// that takes apart into the same picture, duration and text.

#include "FuzzCheck.h"
#include "model/FrameCell.h"

#include <QStringDecoder>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const FrameCell cell = FrameCell::parse(text);
    const QString written = cell.toString();
    const FrameCell again = FrameCell::parse(written);
    FUZZ_CHECK(again.text == cell.text, text);
    FUZZ_CHECK(again.picture == cell.picture, text);
    FUZZ_CHECK(again.duration == cell.duration, text);
    FUZZ_CHECK(again.hasDuration, written); // a written cell always carries the separator
    FUZZ_CHECK(again.toString() == written, text);
    // A cell without a block is all text.
    if (!text.contains(QLatin1String("</q>")))
        FUZZ_CHECK(cell.text == text && cell.picture.isEmpty() && cell.duration.isEmpty(), text);
    return 0;
}
