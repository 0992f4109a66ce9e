#pragma once

#include <QDir>
#include <QString>

// Copies a project folder (recursively) into `target`, so a test can change
// files without touching the source tree. Returns false on any failure.
bool copyFolder(const QString &source, const QString &target);

// Copies the demo project into `folder` and returns the project file's path.
QString copyExampleProject(const QString &folder);
