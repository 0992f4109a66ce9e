#pragma once

#include <QString>

// A frame's whole content is one string:
//   "<q>" + picture path + "|" + duration + "</q>" + text
// The grid, the scene grid file, the frame buffer and every reader pass this
// string around unchanged, so building and splitting it live here only.

// Plain concatenation; nothing is escaped, a "|" or "</q>" in the text is
// stored as it is.
QString FormatFrameCell(const QString &text, const QString &picture, const QString &duration);

// Takes a frame cell apart in place: on return `cell` holds the text part,
// `picture` and `duration` the two parts of the "<q>…</q>" block. Returns
// whether the block held a "|" (that is, whether the frame carries a duration).
// A cell without "</q>" after its first character is all text. Only the first
// "</q>" closes the block, and "|" is looked for only inside the block, so a
// text containing either comes back unchanged.
bool extractBMPandTime(QString &cell, QString &picture, QString &duration);

// The file name of a stored picture path. Pictures attached on Windows carry
// "\" separators, so both separators count wherever the project is opened.
QString pictureFileName(const QString &picturePath);

// The file name without its extension: the key under which the thumbnail
// ("images/tub/" + this + ".jpg") is found. Empty for an empty path.
QString pictureBaseName(const QString &picturePath);

// Where a picture's thumbnail lives: `projectFolderPath` + "images/tub/" +
// pictureBaseName + ".jpg". Empty when the picture path is empty. The grid,
// the painter and the project audit all find thumbnails through this.
QString FrameThumbnailPath(const QString &projectFolderPath, const QString &picturePath);
