#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

class QImage;
class Soundtrack;

// How the video is encoded.
struct VideoFormat
{
    QSize size;               // even width and height
    int framesPerSecond = 24; // constant
    int crf = 20;             // libx264's quality, 0 (lossless) to 51
    QString encoder = QStringLiteral("libx264");
};

// An MP4 file with one H.264 stream (yuv420p, constant frame rate) and, when
// given a soundtrack, one AAC stream cut or padded to the picture's length.
//
// The writer keeps one picture, already converted to the encoder's format;
// writeFrame() hands it to the encoder once more. A storyboard frame is
// therefore converted once however long it lasts, and only the rows that
// change between its copies (the caption) are converted again.
class H264Writer
{
public:
    // Opens `url` for writing; `shownName` names the file in messages. The
    // pictures given are `source` large (RGB32); they are scaled to the
    // format's size, or only cropped when that size is the source rounded
    // down to even numbers. Throws Failure, naming a missing encoder.
    H264Writer(const QByteArray &url, const QString &shownName, const VideoFormat &format, QSize source,
               Soundtrack *soundtrack);
    ~H264Writer();
    H264Writer(const H264Writer &) = delete;
    H264Writer &operator=(const H264Writer &) = delete;

    // The size of the video when the caller asks for none: the source's,
    // rounded down to even numbers as yuv420p needs.
    static QSize evenSize(QSize source) { return QSize(source.width() & ~1, source.height() & ~1); }

    // Replaces the whole picture.
    void setPicture(const QImage &picture);
    // Whether rows of the source convert alone (no vertical scaling), so
    // that setBand() may be used.
    bool takesBands() const;
    // Replaces the rows from `top` (even) of the picture with `band`, which
    // is as wide as the source.
    void setBand(const QImage &band, int top);

    // Appends the current picture as the next video frame.
    void writeFrame();
    qint64 framesWritten() const;

    // Ends the streams and completes the file. Throws Failure.
    void finish();

private:
    struct Streams;
    std::unique_ptr<Streams> d;
};
