#pragma once

#include "model/Stopwatch.h"

#include <QFrame>

class Dialogs;
class EditPopupMenu;
class QAction;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;

// `PanelMemo`: the frame editor laid over one grid cell. It holds only what
// is being typed: the text (`MemoEdit`), the picture path (`EditButtonMemo`)
// and the duration (`FloatPeriodEdit`, with its stopwatch). It reads a frame
// cell when opened and hands back the cell it would write; the frame editor
// (`FrameEditor`) decides where the cell goes.
class FrameEditorPanel : public QFrame
{
    Q_OBJECT
public:
    FrameEditorPanel(Dialogs &dialogs, QWidget *parent = nullptr);

    // Film frames per second, for the duration rule and the stopwatch.
    void setFramesPerSecond(int framesPerSecond) { m_framesPerSecond = framesPerSecond; }
    int framesPerSecond() const { return m_framesPerSecond; }

    // Fills the fields from a frame cell string: an empty cell or one
    // without a duration opens with 0, a duration text shorter than three
    // characters too; a cell without the picture block is all text.
    void load(const QString &frameCell);
    // Whether the user changed any field since `load`.
    bool isChanged() const;
    // The cell the fields make. Unchanged fields give back the cell as it
    // was loaded; otherwise text, picture path and the duration in fixed
    // notation with two decimals and the field's decimal separator, except
    // that an unchanged duration keeps the text it was written with (a
    // project from a machine with a decimal comma keeps its commas).
    QString frameCell() const;

    // Stops the stopwatch and hides the panel; the fields are kept.
    void stopAndHide();

    QString picturePath() const;
    void setPicturePath(const QString &path);
    double duration() const;
    void setDuration(double value);
    bool stopwatchRunning() const { return m_stopwatch.running(); }

    QDoubleSpinBox &FloatPeriodEdit() const { return *m_period; }
    QLineEdit &EditButtonMemo() const { return *m_picture; }
    QPlainTextEdit &MemoEdit() const { return *m_memo; }
    QToolButton &stopwatchButton() const { return *m_stopwatchButton; }
    QAction &actInsertPicture() const { return *m_insertPicture; }
    QTimer &TimerFrame() const { return *m_timer; }
    EditPopupMenu &PopupMenuEdit() const { return *m_popup; }

    // The handlers of the fields.
    void FloatPeriodEditChange(double value);
    void toggleStopwatch();
    void TimerFrameTimer();

Q_SIGNALS:
    // The picture button (`actInsertPicture`, "Вставить картинку").
    void insertPictureRequested();

private:
    Dialogs &m_dialogs;
    QDoubleSpinBox *m_period = nullptr;
    QToolButton *m_stopwatchButton = nullptr;
    QLineEdit *m_picture = nullptr;
    QToolButton *m_pictureButton = nullptr;
    QAction *m_insertPicture = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QTimer *m_timer = nullptr;
    EditPopupMenu *m_popup = nullptr;
    Stopwatch m_stopwatch;
    int m_framesPerSecond = 24;

    // The fields as `load` left them, to tell an edit from a look.
    QString m_loadedCell;
    QString m_loadedText;
    QString m_loadedPicture;
    QString m_loadedDurationText;
    double m_loadedDuration = 0;
};
