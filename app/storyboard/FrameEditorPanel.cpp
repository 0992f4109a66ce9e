/*
 * Builds the frame editor panel: a button row with the duration spin box, stopwatch toggle,
 * picture path field and picture button, laid over a plain-text memo, with one edit popup menu
 * shared by the fields. load splits a frame cell string into the three fields and snapshots them.
 * isChanged compares the fields against that snapshot, and frameCell reassembles a cell only when
 * something differs. Every duration change is normalized against m_framesPerSecond, and the
 * stopwatch drives the duration through a QTimer until a second toggle or stopAndHide. Handlers
 * run under runGuarded, so a thrown failure is reported through the dialogs object.
 */
#include "storyboard/FrameEditorPanel.h"

#include "storyboard/EditPopupMenu.h"
#include "model/Duration.h"
#include "model/DurationNormalizer.h"
#include "model/FrameCell.h"
#include "base/Guard.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString FrameTimerPrefix = QStringLiteral("FrameTimer error: ");
constexpr int ButtonRowHeight = 39;
constexpr int PeriodWidth = 127;
constexpr int StopwatchWidth = 40;
constexpr int PictureButtonWidth = 55;
} // namespace

FrameEditorPanel::FrameEditorPanel(Dialogs &dialogs, QWidget *parent) : QFrame(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PanelMemo"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("PanelMemoBtn"));
    buttons->setFixedHeight(ButtonRowHeight);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_period = new QDoubleSpinBox(buttons);
    m_period->setObjectName(QStringLiteral("FloatPeriodEdit"));
    m_period->setDecimals(2);
    // The arrows step by Stopwatch::FrameStep, and the range reaches one such step below zero.
    m_period->setSingleStep(Stopwatch::FrameStep);
    m_period->setRange(-Stopwatch::FrameStep, Stopwatch::MaxDuration);
    m_period->setValue(0);
    m_period->setFixedWidth(PeriodWidth);
    row->addWidget(m_period);

    m_stopwatchButton = new QToolButton(buttons);
    m_stopwatchButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_stopwatchButton->setFixedWidth(StopwatchWidth);
    m_stopwatchButton->setCheckable(true);
    m_stopwatchButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    row->addWidget(m_stopwatchButton);

    m_picture = new QLineEdit(buttons);
    m_picture->setObjectName(QStringLiteral("EditButtonMemo"));
    m_picture->setMaxLength(32767 * 1024); // no practical limit on a path
    row->addWidget(m_picture, 1);

    m_insertPicture = new QAction(tr("Вставить картинку"), this);
    m_insertPicture->setObjectName(QStringLiteral("actInsertPicture"));
    m_pictureButton = new QToolButton(buttons);
    m_pictureButton->setObjectName(QStringLiteral("EditButtonMemoButton"));
    m_pictureButton->setFixedWidth(PictureButtonWidth);
    // setDefaultAction makes a click trigger m_insertPicture, which is forwarded as
    // insertPictureRequested. The icon and tooltip are set afterwards to override what the action
    // supplies to the button.
    m_pictureButton->setDefaultAction(m_insertPicture);
    m_pictureButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pictureButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_pictureButton->setToolTip(m_insertPicture->text());
    row->addWidget(m_pictureButton);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MemoEdit"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buttons);
    column->addWidget(m_memo, 1);

    m_popup = new EditPopupMenu(this);
    // The spin box is passed whole; attachTo redirects it to its inner line edit.
    for (QWidget *field : {static_cast<QWidget *>(m_memo), static_cast<QWidget *>(m_picture),
                           static_cast<QWidget *>(m_period)})
        m_popup->attachTo(field);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerFrame"));
    m_timer->setInterval(Stopwatch::TickMilliseconds);

    // valueChanged also fires on setValue, so the durations set by load, the stopwatch and the
    // timer ticks all pass through the normalization.
    connect(m_period, &QDoubleSpinBox::valueChanged, this, &FrameEditorPanel::FloatPeriodEditChange);
    connect(m_stopwatchButton, &QToolButton::clicked, this, &FrameEditorPanel::toggleStopwatch);
    connect(m_timer, &QTimer::timeout, this, &FrameEditorPanel::TimerFrameTimer);
    connect(m_insertPicture, &QAction::triggered, this, &FrameEditorPanel::insertPictureRequested);
    // The panel stays hidden until FrameEditor places it over a cell and shows it.
    hide();
}

void FrameEditorPanel::load(const QString &frameCell)
{
    // The fields are cleared first, so a cell without a picture block or duration keeps none of
    // the previous frame's values.
    m_memo->clear();
    m_picture->clear();
    setDuration(0);
    const FrameCell cell = FrameCell::parse(frameCell);
    if (cell.hasDuration) {
        // "5" and other texts of one or two characters are not a duration.
        if (cell.duration.size() > 2)
            setDuration(parseDuration(cell.duration).value_or(0));
        // The picture path is read only from a cell that has the duration block.
        m_picture->setText(cell.picture);
    }
    m_memo->setPlainText(cell.text);
    // Typing goes on after what the frame already says.
    m_memo->moveCursor(QTextCursor::End);

    // The snapshot is taken from the widgets after they are set, so it holds what they actually
    // show: with two decimals, a stored 1.234 reads back as 1.23, and the value has already been
    // normalized.
    m_loadedCell = frameCell;
    m_loadedText = m_memo->toPlainText();
    m_loadedPicture = m_picture->text();
    m_loadedDuration = m_period->value();
    // The raw duration text is kept so that frameCell can write it back unchanged.
    m_loadedDurationText = cell.hasDuration ? cell.duration : QString();
}

bool FrameEditorPanel::isChanged() const
{
    // The exact double comparison holds because both sides are values read from the same spin box.
    return m_memo->toPlainText() != m_loadedText || m_picture->text() != m_loadedPicture
           || m_period->value() != m_loadedDuration;
}

QString FrameEditorPanel::frameCell() const
{
    // Returns the loaded string as it was, so merely opening and closing the panel writes back the
    // identical cell.
    if (!isChanged())
        return m_loadedCell;
    QString duration = formatDuration(m_period->value(), m_period->locale());
    // If the cell said, for example, "1.5", and the untouched value 1.5 still parses from that
    // text, "1.5" is written back instead of the reformatted value.
    if (m_period->value() == m_loadedDuration && parseDuration(m_loadedDurationText) == m_loadedDuration)
        duration = m_loadedDurationText;
    return FrameCell::format(m_memo->toPlainText(), m_picture->text(), duration);
}

void FrameEditorPanel::stopAndHide()
{
    // The timer stops first, so no tick can move the duration after the stopwatch has stopped.
    m_timer->stop();
    m_stopwatch.stop();
    m_stopwatchButton->setChecked(false);
    hide();
}

QString FrameEditorPanel::picturePath() const
{
    return m_picture->text();
}

void FrameEditorPanel::setPicturePath(const QString &path)
{
    m_picture->setText(path);
}

double FrameEditorPanel::duration() const
{
    return m_period->value();
}

void FrameEditorPanel::setDuration(double value)
{
    m_period->setValue(value);
}

void FrameEditorPanel::FloatPeriodEditChange(double value)
{
    runGuarded(m_dialogs, QStringLiteral("FloatPeriodEditChange error: "), [&] {
        // When normalization changes the value, the corrected value is written back; when it does
        // not, the call ends without touching the field.
        const double normal = normalizeDuration(value, m_framesPerSecond);
        // Setting the value runs this again, which then finds nothing to change.
        if (normal != value)
            m_period->setValue(normal);
    });
}

void FrameEditorPanel::toggleStopwatch()
{
    runGuarded(m_dialogs, FrameTimerPrefix, [&] {
        // toggle returns the value to show on both start and stop, and the shown value replaces
        // the field's value.
        const double shown = m_stopwatch.toggle(m_period->value());
        m_period->setValue(shown);
        if (m_stopwatch.running())
            m_timer->start();
        else
            m_timer->stop();
        // The click has already flipped the button's check state; this overwrites it with the
        // stopwatch's real state.
        m_stopwatchButton->setChecked(m_stopwatch.running());
    });
}

void FrameEditorPanel::TimerFrameTimer()
{
    // Each tick replaces the field with Stopwatch::tick of its current value; the new value then
    // goes through the normalization as well.
    runGuarded(m_dialogs, FrameTimerPrefix,
               [&] { m_period->setValue(Stopwatch::tick(m_period->value(), m_framesPerSecond)); });
}
