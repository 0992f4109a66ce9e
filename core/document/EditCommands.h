#pragma once

#include "document/DocumentLife.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUndoCommand>
#include <QVector>

// The edits on the document life's undo stack. Each carries what it needs
// to go both ways, so taking it back neither asks nor reads anything the
// user could have changed since; both ways write the working copies at once,
// like the edit itself did.

// An edit of one scene's frames: its grid before and after.
class GridEditCommand : public QUndoCommand
{
public:
    GridEditCommand(DocumentLife &life, const QString &text, const QString &scenePath, QVector<QString> before,
                    QVector<QString> after, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    DocumentLife &m_life;
    QString m_scenePath;
    QVector<QString> m_before;
    QVector<QString> m_after;
    bool m_done = true; // pushed after the edit was made: the first redo has nothing to do
};

// Files written by an edit outside the grid and the tree (a painter save):
// their bytes before and after, absent files included.
class FileEditCommand : public QUndoCommand
{
public:
    FileEditCommand(DocumentLife &life, QList<DocumentLife::KeptFile> before, QList<DocumentLife::KeptFile> after,
                    QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    DocumentLife &m_life;
    QList<DocumentLife::KeptFile> m_before;
    QList<DocumentLife::KeptFile> m_after;
    bool m_done = true;
};

// An edit of the tree or the work information: the project as the file
// would hold it before and after, and the scene files the edit deleted or
// created (deleted ones are kept in memory with their working copies and
// written back on undo).
class TreeEditCommand : public QUndoCommand
{
public:
    struct Side
    {
        QByteArray project;
        int selection = -1;
    };
    TreeEditCommand(DocumentLife &life, const QString &text, Side before, Side after,
                    QList<DocumentLife::KeptFile> deleted, QStringList created);

    void undo() override;
    void redo() override;

private:
    DocumentLife &m_life;
    Side m_before;
    Side m_after;
    QList<DocumentLife::KeptFile> m_deleted;
    QStringList m_createdPaths;
    QList<DocumentLife::KeptFile> m_created; // kept when the edit is taken back
    bool m_done = true;
};
