/*
 * One worker thread composes boards into a map that it shares with callers under one mutex. want()
 * moves the focus and drops the images outside the window from one board behind to Ahead boards
 * ahead. The condition variable wakes the worker on a new focus or on stopping, and wakes waiters
 * when an image is stored.
 */
#include "video/BoardImages.h"

#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "video/AnimaticTimeline.h"

BoardImages::BoardImages(const ScenePlan &plan, const AnimaticTimeline &timeline, const OutputStyle &style,
                         const QString &projectFolder, std::function<void()> ready)
    : m_plan(plan), m_timeline(timeline), m_style(style), m_projectFolder(projectFolder), m_ready(std::move(ready))
{
    m_thread = std::thread([this] { run(); });
}

BoardImages::~BoardImages()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // Joining here makes sure the worker has stopped using the members before they are destroyed.
    m_thread.join();
}

bool BoardImages::kept(int board) const
{
    // Reads m_focus, so callers hold the mutex.
    return board >= m_focus - 1 && board <= m_focus + Ahead;
}

void BoardImages::want(int board)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing changed, so there is no need to wake the worker.
        if (board == m_focus && m_images.contains(board))
            return;
        m_focus = board;
        for (auto it = m_images.begin(); it != m_images.end();)
            it = kept(it.key()) ? std::next(it) : m_images.erase(it);
    }
    m_changed.notify_all();
}

QImage BoardImages::image(int board) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_images.value(board);
}

QImage BoardImages::waitFor(int board)
{
    want(board);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_images.contains(board) || m_stopping; });
    return m_images.value(board);
}

void BoardImages::run()
{
    FramePictures pictures(m_projectFolder);
    FrameComposer composer(m_style, pictures);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The nearest board the focus needs and nobody has composed yet:
        // the focus first, then ahead, then the one behind.
        int next = -1;
        for (int offset : {0, 1, 2, 3, 4, -1}) {
            const int board = m_focus + offset;
            if (offset <= Ahead && board >= 0 && board < m_timeline.boardCount() && !m_images.contains(board)) {
                next = board;
                break;
            }
        }
        if (m_stopping)
            return;
        if (next < 0) {
            m_changed.wait(lock);
            continue;
        }
        const AnimaticBoard &b = m_timeline.board(next);
        // The cell is copied while still locked; composing then runs unlocked, so image() and
        // want() are not held up by it.
        const QString cell = m_plan.scenes.at(b.scene).frames.at(b.frame);
        lock.unlock();
        QImage image(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        composer.compose(image, cell);
        lock.lock();
        // The focus may have moved while composing, and a board that has left the window is thrown
        // away rather than stored.
        if (kept(next))
            m_images.insert(next, image);
        lock.unlock();
        m_changed.notify_all();
        // The callback runs without the lock held, so it may call image() or want() itself.
        if (m_ready)
            m_ready();
        lock.lock();
    }
}
