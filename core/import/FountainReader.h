#pragma once

#include "import/Screenplay.h"

#include <QDate>
#include <QString>

// Reads a screenplay in Fountain, the plain-text screenplay syntax, into the
// parts, episodes, scenes and frame texts of a storyboard:
//   "#" sections open parts and "##" sections episodes (deeper sections,
//   synopses "=", transitions, page breaks "===", notes [[…]] and the
//   boneyard /* … */ are left out); every scene heading (INT., EXT., EST.,
//   INT./EXT., I/E, or forced with ".") opens a scene named after it; every
//   paragraph of action (also forced "!", centered ">…<", lyrics "~") and
//   every block of dialogue (character, forced "@", dual "^", parentheticals
//   and lines) becomes one frame whose text is that paragraph.
// A screenplay without sections gets one part and one episode named after
// its title, or `fallbackName` when the title page has none; frames before
// the first scene heading go into a scene of their own. The title page fills
// the work information: title, authors, copyright and date (`today` when it
// has none that reads as a date).
namespace FountainReader {

// Bounds for input no screenplay comes near (a feature film has a few
// hundred scenes); past them the file is refused, naming the line.
constexpr int MaxScenes = 20000;
constexpr int MaxFramesPerScene = 60000;

// `fileName` names the file in messages. Throws Failure "<file>: строка N: …".
Screenplay parse(const QString &text, const QString &fileName, const QString &fallbackName, const QDate &today);

// Reads, checks and parses a file; the fallback name is the file's base name.
Screenplay readFile(const QString &path, const QDate &today);

} // namespace FountainReader
