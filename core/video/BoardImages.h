#pragma once

#include "output/OutputStyle.h"

#include <QImage>
#include <QMap>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class AnimaticTimeline;
struct ScenePlan;

// The storyboard frames of a playback, composed as the frame sequence
// composes them (FrameComposer), ahead of time on a thread of their own, so
// the window's thread only paints. A few boards from the one asked for are
// kept; the rest are let go.
class BoardImages
{
public:
    static constexpr int Ahead = 4;

    // `ready` is called on the composing thread whenever a board is done.
    BoardImages(const ScenePlan &plan, const AnimaticTimeline &timeline, const OutputStyle &style,
                const QString &projectFolder, std::function<void()> ready = {});
    ~BoardImages();
    BoardImages(const BoardImages &) = delete;
    BoardImages &operator=(const BoardImages &) = delete;

    // Composes `board` and the `Ahead` boards after it, in that order, and
    // keeps the one before it for a step back.
    void want(int board);
    // The board's picture when it is composed; a null image otherwise.
    QImage image(int board) const;
    // Waits until `board` is composed (tests and benchmarks).
    QImage waitFor(int board);

private:
    void run();
    bool kept(int board) const;

    const ScenePlan &m_plan;
    const AnimaticTimeline &m_timeline;
    OutputStyle m_style;
    QString m_projectFolder;
    std::function<void()> m_ready;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QMap<int, QImage> m_images;
    int m_focus = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
