#include "script/ScriptBuilder.h"

#include "base/Guard.h"

#include <QThread>

#include <algorithm>

ScriptBuilder::ScriptBuilder(QObject *parent) : QObject(parent) {}

ScriptBuilder::~ScriptBuilder()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

ScriptBuilder::Output ScriptBuilder::run(ScriptPieceReader &reader, const Input &input)
{
    Output out;
    try {
        out.pieces = reader.build(input.nodes, input.framesFolder, input.workingCopyMode);
    } catch (...) {
        out.pieces.reset();
        out.failure = currentErrorText();
    }
    return out;
}

void ScriptBuilder::start(Input input)
{
    m_next = std::move(input);
    m_hasNext = true;
    if (!m_thread)
        launch();
}

std::pair<int, int> ScriptBuilder::firstPart(const Input &input)
{
    // A few scene files around the wanted node: enough to fill the screen in
    // a moment, whatever the project's size.
    constexpr int ScenesBefore = 1;
    constexpr int ScenesAfter = 3;
    // Fewer are read whole at once: a part would not come much sooner.
    constexpr int SmallProjectScenes = 8;
    const int count = int(input.nodes.size());
    const auto isScene = [&](int n) { return input.nodes[n].level >= 2 && !input.nodes[n].file.isEmpty(); };
    int inProject = 0;
    for (int n = 0; n < count && inProject <= SmallProjectScenes; ++n)
        inProject += isScene(n) ? 1 : 0;
    if (inProject <= SmallProjectScenes)
        return {0, 0};
    const int wanted = std::clamp(input.wantedNode, 0, std::max(0, count - 1));
    int from = wanted;
    for (int scenes = 0; from > 0 && scenes < ScenesBefore;)
        scenes += isScene(--from) ? 1 : 0;
    int to = wanted;
    for (int scenes = 0; to < count && scenes <= ScenesAfter;)
        scenes += isScene(to++) ? 1 : 0;
    if (from == 0 && to == count)
        return {0, 0};
    return {from, to};
}

std::shared_ptr<const ScriptPieces> ScriptBuilder::takePart()
{
    return std::move(m_part);
}

ScriptBuilder::Output ScriptBuilder::takeResult()
{
    return std::move(m_result);
}

void ScriptBuilder::launch()
{
    m_hasNext = false;
    auto output = std::make_shared<Output>();
    m_thread = QThread::create([this, input = std::move(m_next), output, reader = m_reader] {
        const auto [from, to] = firstPart(input);
        if (from < to) {
            try {
                std::shared_ptr<const ScriptPieces> part =
                    reader->build(input.nodes, input.framesFolder, input.workingCopyMode, from, to);
                // Handed over in the builder's thread; this object outlives
                // the build, which its destructor waits for.
                QMetaObject::invokeMethod(this, [this, part] {
                    if (m_hasNext)
                        return; // out of date already
                    m_part = part;
                    Q_EMIT partReady();
                }, Qt::QueuedConnection);
            } catch (...) {
                // Told with the whole build's result.
            }
        }
        *output = run(*reader, input);
    });
    m_next = Input();
    connect(m_thread, &QThread::finished, this, [this, output] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        if (m_hasNext) {
            launch(); // this result is already out of date
            return;
        }
        m_result = std::move(*output);
        Q_EMIT finished();
    });
    m_thread->start();
}
