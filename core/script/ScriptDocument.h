#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class ProjectTree;

// The whole storyboard as one HTML script: every part, episode and scene name
// as a heading, under each scene the duration and text of its frames in frame
// order, and a link back to the scene's start. Names and frame texts go in as
// they are, so markup typed into them takes effect.
//
// Anchors and ids, for the node with absolute index n and its frame j (j
// counts only frames that carry a duration):
//   n        anchor before the heading, id of the heading paragraph
//   n_j      anchor and id of the frame's paragraph
//   n-j      id of the frame's duration element
//
// Building reads only the files; it never shows anything and never changes
// anything, so it can run away from the window.
namespace ScriptDocument {

// One tree node as the script needs it, in display order.
struct Node
{
    int level = 0; // 0 part, 1 episode, 2 scene
    QString name;
    QString file;  // scenes: the scene grid file's bare name, possibly empty
};

// A plain copy of the tree in display order: the position in the list is the
// node's absolute index.
QVector<Node> nodesOf(const ProjectTree &tree);

// The head up to and including "<body>", with the q0…q5 classes.
QString head();
QString tail();

// The markup around a node and its frames, shared by the whole document and
// by the pieces a view shows, so that both write the same bytes. `number` is
// the node's absolute index, `frame` the frame's index in its scene.
// A node's anchor, heading and name; a scene with a file opens its frames.
void appendNodeOpening(QString &html, QStringView number, const Node &node);
// A frame's paragraph and anchor; its text follows.
void appendFrameOpening(QString &html, QStringView number, QStringView frame);
// The node's end, with the way back to a scene's start.
void appendNodeClosing(QString &html, QStringView number, const Node &node);

// Every CR LF pair, then every remaining CR or LF, becomes one "<br />".
QString lineBreaksToHtml(QString text);

struct SceneTexts
{
    QStringList fragments;
    // The path named in the "no file" message when neither the scene file
    // nor (in working-copy mode) its working copy exists; empty otherwise.
    QString missingPath;
};

// The frame fragments of one scene for node number n: for each frame with a
// duration, in frame order, "<i class=\"q2\" id=\"n-k\">" + duration +
// "</i><br />" + text. In working-copy mode the scene's "~" copy is read when
// it exists. A project file named as a scene gives no fragments. Throws
// Failure, naming the file, when the file cannot be read or parsed.
SceneTexts sceneTexts(const QString &framesFolder, const QString &file, int n, bool workingCopyMode);

struct Result
{
    QString html;
    // Scene files not found, each once, as shown in the "no file" message.
    QStringList missingPaths;
};

// The whole document. Throws Failure when a scene file exists but cannot be
// read.
Result build(const QVector<Node> &nodes, const QString &framesFolder, bool workingCopyMode);

// What the user is told about a scene file that is not there.
QString missingFileMessage(const QString &path);

// The document as UTF-8 preceded by the byte order mark, so that a reader
// that guesses encodings (a browser opening a saved file) reads it as UTF-8.
QByteArray withByteOrderMark(const QString &html);

} // namespace ScriptDocument
