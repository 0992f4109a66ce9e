/*
 * Builds one context menu of edit commands that acts on whichever text field last asked for it.
 * attachTo hooks a field's context-menu request to popUpFor, which records the field in m_target,
 * focuses it and shows the menu. Each action's trigger then calls run, which picks the QLineEdit
 * or QPlainTextEdit lambda that matches m_target's actual type.
 */
#include "storyboard/EditPopupMenu.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
QAction *addEditAction(QMenu &menu, const char *name, const QString &caption, const QKeySequence &keys)
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    // The fields handle the keys themselves; the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}
} // namespace

EditPopupMenu::EditPopupMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenuEdit"));
    m_undo = addEditAction(*this, "EditUndo1", tr("Отменит&ь"), QKeySequence::Undo);
    // Only undo is kept in a member, so that undoAction can hand it out; the other actions are
    // reached only through their triggers.
    connect(m_undo, &QAction::triggered, this,
            [this] { run([](QLineEdit &e) { e.undo(); }, [](QPlainTextEdit &e) { e.undo(); }); });
    connect(addEditAction(*this, "EditCopy1", tr("Копиров&ать"), QKeySequence::Copy), &QAction::triggered, this,
            [this] { run([](QLineEdit &e) { e.copy(); }, [](QPlainTextEdit &e) { e.copy(); }); });
    connect(addEditAction(*this, "EditCut1", tr("Выре&зать"), QKeySequence::Cut), &QAction::triggered, this,
            [this] { run([](QLineEdit &e) { e.cut(); }, [](QPlainTextEdit &e) { e.cut(); }); });
    connect(addEditAction(*this, "EditPaste1", tr("&Вставить"), QKeySequence::Paste), &QAction::triggered, this,
            [this] { run([](QLineEdit &e) { e.paste(); }, [](QPlainTextEdit &e) { e.paste(); }); });
    connect(addEditAction(*this, "EditSelectAll1", tr("Вы&делить все..."), QKeySequence::SelectAll),
            &QAction::triggered, this,
            [this] { run([](QLineEdit &e) { e.selectAll(); }, [](QPlainTextEdit &e) { e.selectAll(); }); });
    connect(addEditAction(*this, "EditDelete1", tr("&Удалить"), QKeySequence(Qt::Key_Delete)), &QAction::triggered,
            this, [this] {
                // QPlainTextEdit has no del(), so a copy of its cursor stands in: with no
                // selection it first selects the next character, then removes the selection, as
                // Delete does in a line edit.
                run([](QLineEdit &e) { e.del(); },
                    [](QPlainTextEdit &e) {
                        QTextCursor cursor = e.textCursor();
                        if (!cursor.hasSelection())
                            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                        cursor.removeSelectedText();
                    });
            });
}

void EditPopupMenu::attachTo(QWidget *field)
{
    // A spin box's text and its menu belong to its line edit.
    QWidget *target = field;
    // For a spin box the menu goes to its inner QLineEdit, found with findChild; if none is found,
    // the field gets no menu at all.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        target = spin->findChild<QLineEdit *>();
    if (!target)
        return;
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this, [this, target](const QPoint &pos) {
        // A scrolling field reports the point in its viewport.
        const auto *area = qobject_cast<QAbstractScrollArea *>(target);
        const QWidget *origin = area ? area->viewport() : target;
        popUpFor(target, origin->mapToGlobal(pos));
    });
}

void EditPopupMenu::popUpFor(QWidget *field, const QPoint &pos)
{
    // m_target is a QPointer, so a field destroyed while the menu is open reads as null in run.
    m_target = field;
    if (field)
        field->setFocus(Qt::PopupFocusReason);
    popup(pos);
}

void EditPopupMenu::run(void (*lineEdit)(QLineEdit &), void (*textEdit)(QPlainTextEdit &))
{
    // A target that is null or of neither type makes the action do nothing.
    if (auto *line = qobject_cast<QLineEdit *>(m_target.data()))
        lineEdit(*line);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(m_target.data()))
        textEdit(*text);
}
