#pragma once

#include <QString>
#include <QTextDocument>
#include <memory>
#include <vector>

// The script document made ready for the view: a QTextDocument and the
// positions of its named anchors.
//
// Qt keeps each anchor name in a character format, and formats carrying
// names are all filed under one hash value; a script with tens of thousands
// of frame anchors would then take minutes to load. So the named anchors
// ("<a name=…></a>") and the element ids are taken out of the text before Qt
// parses it, each anchor leaving a private marker that is found and removed
// afterwards; the view looks anchors up in `anchors` instead.
//
// Making one touches no widget and may run on any thread; the document
// lives in the thread that made it until it is moved.
struct ScriptDisplay
{
    struct Anchor
    {
        int position = 0; // a position in `document`
        QString name;
    };

    std::unique_ptr<QTextDocument> document;
    std::vector<Anchor> anchors; // in document order

    // Loads `html` into a new document that fetches no resources: images,
    // style sheets and anything else a tag names come back empty, so a frame
    // text can neither read a local file nor reach the network.
    static ScriptDisplay fromHtml(const QString &html);

    // Blocks every resource of `document`.
    static void blockResources(QTextDocument &document);
    // The default font the script is shown in.
    static QFont defaultFont();

    // The anchor named `name`, or nullptr.
    const Anchor *find(const QString &name) const;
    // The last anchor at or before `position` whose name the script's ids
    // can read (node, frame), or nullptr.
    const Anchor *scriptAnchorAt(int position) const;
};
