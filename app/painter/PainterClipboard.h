#pragma once

#include <QImage>

class QClipboard;

// The painter's side of the system clipboard. Copy and cut put the
// selection there as an image any program can paste; paste takes an image
// whichever program put it there, whether as an image or as the encoded
// bytes of a picture file format.
class PainterClipboard
{
public:
    explicit PainterClipboard(QClipboard &clipboard) : m_clipboard(clipboard) {}

    void put(const QImage &picture);
    // A null image when the clipboard holds no picture.
    QImage take() const;

private:
    QClipboard &m_clipboard;
};
