#pragma once

#include <QString>

// A frame's whole content is one string:
//   "<q>" + picture path + "|" + duration + "</q>" + text
// The grid, the scene grid file, the frame buffer and every reader pass this
// string around unchanged, so building and splitting it live here only.
struct FrameCell
{
    QString text;
    QString picture;
    QString duration;
    // Whether the "<q>…</q>" block held a "|", that is, whether the frame
    // carries a duration.
    bool hasDuration = false;

    // Takes a frame cell apart. A cell without "</q>" after its first
    // character is all text. Only the first "</q>" closes the block, and "|"
    // is looked for only inside the block, so a text containing either comes
    // back unchanged.
    static FrameCell parse(const QString &cell);

    // Plain concatenation; nothing is escaped, a "|" or "</q>" in the text is
    // stored as it is.
    static QString format(const QString &text, const QString &picture, const QString &duration);
    QString toString() const { return format(text, picture, duration); }

private:
    static bool split(QString &cell, QString &picture, QString &duration);
};
