#pragma once

#include <QString>

#include <optional>

// Where a storyboard frame sits in the project, every number counted from 1:
// the part, the episode within its part, the scene within its episode and
// the frame within its scene.
struct FrameAddress
{
    int part = 0;
    int episode = 0;
    int scene = 0;
    int frame = 0;

    bool operator==(const FrameAddress &o) const
    {
        return part == o.part && episode == o.episode && scene == o.scene && frame == o.frame;
    }
    bool sameScene(const FrameAddress &o) const
    {
        return part == o.part && episode == o.episode && scene == o.scene;
    }
};

// The names a frame travels under in an edit list, so that the editor can
// read where a clip belongs and the cut can be matched back to its frames:
// the clip name "Ч1-Э1-С2-К005" and, for its still image, the plain-letter
// file name "ch1-e1-s2-k005.png" (image names without Cyrillic letters
// survive every file system, archive and editing program on the way).
namespace ClipName {

QString of(const FrameAddress &address);
QString imageFileOf(const FrameAddress &address);

// Reads either form back, with or without the ".png" of the image name and
// ignoring letter case and surrounding blanks: editing programs often name
// a clip after its file. Empty for anything else (a title card, music).
std::optional<FrameAddress> parse(const QString &name);

} // namespace ClipName
