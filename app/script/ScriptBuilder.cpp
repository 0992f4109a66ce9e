#include "script/ScriptBuilder.h"

#include "base/Guard.h"

#include <QThread>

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

ScriptBuilder::Output ScriptBuilder::takeResult()
{
    return std::move(m_result);
}

void ScriptBuilder::launch()
{
    m_hasNext = false;
    auto output = std::make_shared<Output>();
    m_thread = QThread::create(
        [input = std::move(m_next), output, reader = m_reader] { *output = run(*reader, input); });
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
