#pragma once

#include "output/ExportScope.h"

#include <QStringList>
#include <QVector>

// The scenes of a run, read from their scene grid files before anything is
// drawn, so that a run knows its total. A scene whose file is missing is
// skipped; one whose file cannot be read is skipped and noted.
struct PlannedScene
{
    ExportScene scene;
    QVector<QString> frames; // row × 3 + column, whole rows
    int rows() const { return int(frames.size() / 3); }
};

struct ScenePlan
{
    QVector<PlannedScene> scenes;
    QStringList problems;

    static ScenePlan read(const QVector<ExportScene> &scenes);

    int pageCount() const;
    // Images of the frame sequence at `framesPerSecond`.
    qint64 frameImageCount(int framesPerSecond) const;
};

// How many images a frame cell gives in the frame sequence: its duration in
// video frames, at least 1.
qint64 frameImages(const QString &cell, int framesPerSecond);

// A frame whose duration is no number lasts one video frame; the outcome
// lists it ("Сцена, кадр 3: длительность "x" не число") for the user.
void noteBadDuration(const QString &sceneTitle, int index, const QString &cell, int framesPerSecond,
                     QStringList &problems);
