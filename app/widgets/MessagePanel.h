#pragma once

#include <QFrame>

class QLabel;
class RunState;

// `PanelMessage`: the notice long operations (printing, exports) lay over the
// grid while they run. A click on its text (`StaticTextMessage`) asks the
// running operation to stop.
class MessagePanel : public QFrame
{
    Q_OBJECT
public:
    MessagePanel(RunState &state, QWidget *parent = nullptr);

    QLabel &StaticTextMessage() const { return *m_text; }
    // Asks the run state for a stop; the operation stops when it next looks.
    void requestStop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RunState &m_state;
    QLabel *m_text = nullptr;
};
