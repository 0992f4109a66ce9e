#pragma once

#include "model/ProjectTree.h"

#include <QString>
#include <QStringList>

// A project folder written with the program's own writers, for tests that
// read whole projects from disk (script, time report): build the tree with
// part/episode/scene, then save().
class SmallProject
{
public:
    // `folder` is the project folder; "frames" is made inside it.
    explicit SmallProject(const QString &folder);

    TreeNode *part(const QString &name);
    TreeNode *episode(TreeNode *part, const QString &name);
    // A scene with the given frame cells (frame i at row i / 3, column i % 3),
    // written as its scene grid file unless `file` is empty.
    TreeNode *scene(TreeNode *episode, const QString &name, const QString &file, const QStringList &cells = {});
    // A scene whose file name is recorded but whose file is not written.
    TreeNode *sceneWithoutFile(TreeNode *episode, const QString &name, const QString &file);

    // Writes the project file, named like the folder, and returns its path.
    QString save();

    // "<q>|" + duration + "</q>" + text: a frame with a duration and no picture.
    static QString frame(const QString &duration, const QString &text);

    ProjectTree tree;
    QString folder; // ends in "/"
    QString frames; // ends in "/"
};
