#pragma once

#include <QString>

#include <memory>

// A film's soundtrack, read from any file libavformat understands and turned
// into what the video's AAC stream takes: stereo, planar float, 48 kHz. It is
// decoded as the picture is written, never held whole in memory.
class Soundtrack
{
public:
    static constexpr int SampleRate = 48000;

    // Opens `path` and decodes its first sound, so that a file that holds no
    // readable sound is refused before any video is written. Throws Failure
    // naming the file.
    explicit Soundtrack(const QString &path);
    ~Soundtrack();
    Soundtrack(const Soundtrack &) = delete;
    Soundtrack &operator=(const Soundtrack &) = delete;

    // Fills `left` and `right` with the next `count` samples and returns how
    // many came from the file; past its end the rest is silence.
    int read(float *left, float *right, int count);

private:
    struct Decoder;
    std::unique_ptr<Decoder> d;
};
