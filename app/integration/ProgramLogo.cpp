/*
 * Draws the program's picture at any width: a transparent square holding a rounded, outlined sheet
 * centred in it, with nine coloured frames in three rows.
 */
#include "integration/ProgramLogo.h"

#include <QPainter>

QImage ProgramLogo::image(int width)
{
    // The sheet keeps A-series proportions, standing in a square picture.
    QImage picture(width, width, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal sheetWidth = width * 0.94;
    const qreal sheetHeight = sheetWidth / 1.4142857142857144;
    const QRectF sheet((width - sheetWidth) / 2, (width - sheetHeight) / 2, sheetWidth, sheetHeight);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(1.0, width / 64.0)));
    p.setBrush(QColor(0xfa, 0xf7, 0xf0));
    p.drawRoundedRect(sheet, width / 40.0, width / 40.0);

    const qreal gap = sheetWidth / 28;
    // Four gaps run across the sheet: one before each frame and one after the last. For width 100
    // the sheet is 94 wide, each gap about 3.36 and each frame about 26.9.
    const qreal frameWidth = (sheetWidth - 4 * gap) / 3;
    const qreal frameHeight = (sheetHeight - 4 * gap) / 3;
    const QColor frames[] = {QColor(0x30, 0x8c, 0xc6), QColor(0x5a, 0xa8, 0x5c), QColor(0xe0, 0x8a, 0x2c)};
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRectF frame(sheet.left() + gap + col * (frameWidth + gap), sheet.top() + gap + row * (frameHeight + gap),
                               frameWidth, frameHeight);
            // Row plus column modulo 3 gives each diagonal one colour.
            p.setBrush(frames[(row + col) % 3]);
            p.drawRect(frame);
        }
    return picture;
}
