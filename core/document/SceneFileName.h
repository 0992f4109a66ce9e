#pragma once

#include <QString>

// Scene grid files are named in the project file, which may come from
// anywhere. Only a bare file name inside the frames folder is ever turned
// into a path; deletion code relies on that.
namespace SceneFileName {

bool isSafe(const QString &name);

// The path of `name` inside `framesFolder`, or an empty string when the name
// is not a safe bare file name.
QString pathIn(const QString &framesFolder, const QString &name);

// The working copy of a file: the same folder, "~" before the file name.
QString workingCopyOf(const QString &path);

} // namespace SceneFileName
