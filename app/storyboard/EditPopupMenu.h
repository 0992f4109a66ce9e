#pragma once

#include <QMenu>
#include <QPointer>

// `PopupMenuEdit`: the standard edit actions shared by the frame editor's
// text, picture path and duration fields. The menu works on the field it was
// opened over, so one menu serves all three.
class EditPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit EditPopupMenu(QWidget *parent = nullptr);

    // Shows the menu for `field` (a QLineEdit or a QPlainTextEdit) on its
    // context-menu request.
    void attachTo(QWidget *field);

    QAction *undoAction() const { return m_undo; }

private:
    void popUpFor(QWidget *field, const QPoint &pos);
    void run(void (*lineEdit)(class QLineEdit &), void (*textEdit)(class QPlainTextEdit &));

    QPointer<QWidget> m_target;
    QAction *m_undo = nullptr;
};
