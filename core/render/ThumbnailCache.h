#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The grid view's nine decoded thumbnails, one per page position: slot s
// serves the frames whose index mod 9 is s, so paging back and forth decodes
// a thumbnail again only when the picture at that position differs.
//
// A slot is keyed by the thumbnail's file path (the project folder and the
// picture's base name), not by the bare picture string, so two projects
// holding pictures of the same name never show each other's thumbnails.
class ThumbnailCache
{
public:
    static constexpr int SlotCount = 9;

    // The thumbnail to stretch over frame `frameIndex` showing `picture`, or
    // nullptr when there is none to draw. A slot already holding the picture is
    // used as it is; otherwise the thumbnail file is read when it exists. A
    // missing or unreadable file, or one linked from outside the project,
    // leaves the slot as it was and draws nothing.
    const QImage *lookup(int frameIndex, const QString &picture, const QString &projectFolderPath);

    // Forgets every slot so the next drawing reads the files again (after a
    // picture was attached or redrawn under the same name).
    void invalidate();

    // How many thumbnail files were decoded so far (for tests and benchmarks).
    int decodeCount() const { return m_decodes; }

    // Reads a thumbnail file (Qt's image reader when empty). Tests put a
    // decoder here that throws, to stand for a decoding library failing
    // while the grid is drawn.
    std::function<QImage(const QString &path)> decode;

private:
    struct Slot
    {
        std::optional<QString> key; // empty optional: matches nothing
        QImage image;
    };
    std::array<Slot, SlotCount> m_slots;
    int m_decodes = 0;
};
