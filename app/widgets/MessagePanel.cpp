/*
 * Shows a word-wrapped notice in tooltip colours and turns a mouse release on its label into a
 * stop request on the shared RunState. The panel starts hidden.
 */
#include "widgets/MessagePanel.h"

#include "document/RunState.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

MessagePanel::MessagePanel(RunState &state, QWidget *parent) : QFrame(parent), m_state(state)
{
    setObjectName(QStringLiteral("PanelMessage"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("StaticTextMessage"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_text->setCursor(Qt::PointingHandCursor);
    // A filter on the label catches its clicks without subclassing QLabel.
    m_text->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    hide();
}

void MessagePanel::requestStop()
{
    m_state.requestStop();
}

bool MessagePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease)
        requestStop();
    // The base filter lets the release go on to the label as well.
    return QFrame::eventFilter(watched, event);
}
