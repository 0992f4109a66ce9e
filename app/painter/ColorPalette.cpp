/*
 * Builds a strip with two overlapping swatches for the pen and fill colours held in ToolSettings,
 * and a row of sixteen palette buttons whose colours come from text entries in the settings-file
 * form. A left press on a swatch opens the chooser, which may rewrite the entries. The chosen
 * colour goes to the pen or the fill, and then rebuild repaints the buttons from the entries. A
 * left press on a palette button hands its colour to the settings as the picked colour. A right
 * press opens a menu whose two actions assign that same colour to the contour or the fill. Each
 * handler runs under runGuarded with its own message prefix, and each colour change repaints the
 * swatches before coloursChanged is emitted.
 */
#include "painter/ColorPalette.h"

#include "base/Guard.h"
#include "painter/ToolSettings.h"
#include "settings/ColorText.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <vector>

namespace {

QString swatchFailure()
{
    return QCoreApplication::translate("ColorPalette", "Что-то не так при выборе цвета: \r");
}
QString paletteFailure()
{
    return QCoreApplication::translate("ColorPalette", "Что-то не так при назначении цвета: \r");
}
QString pickersFailure()
{
    return QCoreApplication::translate("ColorPalette", "Сбой при setPickers: \r");
}
// Dynamic property holding a palette button's index; eventFilter relies on its presence to tell
// palette buttons from the swatches and other watched objects.
const char *const IndexProperty = "paletteIndex";

// The swatch holder is 44 by 26: the pen covers x 0..24 and y 5..17, the fill covers x 16..40 and
// y 10..22, so they overlap by 8 pixels each way.
constexpr int SwatchWidth = 24, SwatchHeight = 12;
constexpr int PaletteButton = 22;

// A 16 by 16 pixmap filled with the colour; drawRect(0, 0, 15, 15) with a 1-pixel pen outlines its
// outermost pixels in dark grey.
QIcon swatchIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The colour is also stored as the "colour" property, so it can be read back without parsing the
// style sheet.
void paintSwatch(QFrame *swatch, const QColor &colour)
{
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555;").arg(colour.name()));
    swatch->setProperty("colour", colour);
}

} // namespace

ColorPalette::ColorChooser ColorPalette::colorDialog()
{
    return [](const QColor &initial, QStringList &entries, QWidget *parent) -> std::optional<QColor> {
        // Only as many entries as all three limits allow are handed over; with 5 entries, just
        // custom colours 0..4 are set. An entry that cannot be read is offered as white.
        const int shared = std::min<int>(QColorDialog::customCount(), std::min<int>(ButtonCount, int(entries.size())));
        std::vector<QColor> given(static_cast<size_t>(shared));
        for (int i = 0; i < shared; ++i) {
            given[size_t(i)] = entryColour(entries.at(i)).value_or(QColor(Qt::white));
            QColorDialog::setCustomColor(i, given[size_t(i)]);
        }
        // The user can edit custom colours even when cancelling, so the write-back below runs
        // before the cancel check. A custom colour compared with `given` is rewritten only if it
        // differs, so an unreadable entry that was shown as white and left white keeps its text.
        const QColor chosen = QColorDialog::getColor(initial, parent);
        // Only the entries the user changed in the dialog are rewritten.
        for (int i = 0; i < shared; ++i)
            if (QColorDialog::customColor(i) != given[size_t(i)])
                entries[i] = entryText(i, QColorDialog::customColor(i));
        // getColor returns an invalid colour when the dialog is cancelled.
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
}

ColorPalette::ColorPalette(ToolSettings &settings, Dialogs &dialogs, ColorChooser chooser, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_dialogs(dialogs), m_chooser(std::move(chooser))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // The swatches overlap as on a painter's table: the pen's above and to
    // the left of the fill's.
    auto *swatches = new QWidget(this);
    swatches->setFixedSize(40 + 4, 10 + SwatchHeight + 4);
    m_brush = new QFrame(swatches);
    m_brush->setObjectName(QStringLiteral("plBrushColor"));
    m_brush->setGeometry(16, 10, SwatchWidth, SwatchHeight);
    m_pen = new QFrame(swatches);
    m_pen->setObjectName(QStringLiteral("plPenColor"));
    m_pen->setGeometry(0, 5, SwatchWidth, SwatchHeight);
    // Both swatches are filtered by this widget; their presses are handled in eventFilter and
    // never reach the frames.
    for (QFrame *f : {m_brush, m_pen}) {
        f->setCursor(Qt::PointingHandCursor);
        f->installEventFilter(this);
    }
    row->addWidget(swatches);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBarColors"));
    auto *grid = new QHBoxLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Each button starts white until rebuild reads the entries. setButtonColour is called only
    // after the button is stored in m_buttons, because it reads the button from there.
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("ToolButtonColor%1").arg(i + 1));
        b->setToolTip(tr("Назначает цвет (левая кнопка мыши контур, правая заливка)"));
        b->setFixedSize(PaletteButton, PaletteButton);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty(IndexProperty, i);
        b->installEventFilter(this);
        grid->addWidget(b);
        m_buttons[size_t(i)] = b;
        setButtonColour(i, Qt::white);
    }
    row->addWidget(bar);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenuColorPic"));
    QAction *contour = m_menu->addAction(tr("Контур"));
    contour->setObjectName(QStringLiteral("MenuItemContur"));
    QAction *fill = m_menu->addAction(tr("Заливка"));
    fill->setObjectName(QStringLiteral("MenuItemZalivka"));
    // Both menu actions use m_picked, which ToolButtonColor1MouseDown sets just before it pops the
    // menu up.
    connect(contour, &QAction::triggered, this, [this] {
        runGuarded(m_dialogs, paletteFailure(), [&] {
            m_settings.setPenColor(m_picked.rgb());
            setPickers();
            Q_EMIT coloursChanged();
        });
    });
    connect(fill, &QAction::triggered, this, [this] {
        runGuarded(m_dialogs, paletteFailure(), [&] {
            m_settings.setBrushColor(m_picked.rgb());
            setPickers();
            Q_EMIT coloursChanged();
        });
    });
}

std::optional<QColor> ColorPalette::entryColour(const QString &entry)
{
    // indexOf gives -1 when there is no '=', so mid(0) keeps the whole text. For example, "ColorA=
    // ff00" becomes "ff00", then "$ff00", which goes to colorFromText.
    QString value = entry.mid(entry.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    if (!value.contains(QLatin1Char('$')))
        value.prepend(QLatin1Char('$'));
    return colorFromText(value);
}

QString ColorPalette::entryText(int index, const QColor &colour)
{
    // Index 0 gives "ColorA=" and index 15 gives "ColorP="; the value is upper-case hex with no
    // zero padding.
    return QStringLiteral("Color") + QChar(char16_t(u'A' + index)) + QLatin1Char('=')
           + QString::number(colorValue(colour), 16).toUpper();
}

// Reads the colour that setButtonColour stored in the "colour" property.
QColor ColorPalette::buttonColour(int i) const { return m_buttons[size_t(i)]->property("colour").value<QColor>(); }

void ColorPalette::setButtonColour(int index, const QColor &colour)
{
    QToolButton *b = m_buttons[size_t(index)];
    b->setProperty("colour", colour);
    b->setIcon(swatchIcon(colour));
}

void ColorPalette::rebuild()
{
    // Bounded by both the button count and the entry count. A button whose entry is missing or
    // cannot be read keeps its colour.
    for (int i = 0; i < ButtonCount && i < m_entries.size(); ++i)
        if (const std::optional<QColor> colour = entryColour(m_entries.at(i)))
            setButtonColour(i, *colour);
    setPickers();
}

void ColorPalette::setPickers()
{
    runGuarded(m_dialogs, pickersFailure(), [&] {
        paintSwatch(m_pen, QColor::fromRgb(m_settings.penColor()));
        paintSwatch(m_brush, QColor::fromRgb(m_settings.brushColor()));
    });
}

// Only presses are taken over; every other event goes to the base filter.
bool ColorPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A swatch press is consumed for any button, but only the left button opens the chooser.
    if (watched == m_pen || watched == m_brush) {
        if (mouse->button() == Qt::LeftButton)
            chooseSwatchColor(watched == m_pen);
        return true;
    }
    // An object without the index property is not a palette button, so its press is passed on.
    const QVariant index = watched->property(IndexProperty);
    if (!index.isValid())
        return QWidget::eventFilter(watched, event);
    ToolButtonColor1MouseDown(index.toInt(), mouse->button(), mouse->globalPosition().toPoint());
    return true;
}

void ColorPalette::ToolButtonColor1MouseDown(int index, Qt::MouseButton button, const QPoint &globalPos)
{
    runGuarded(m_dialogs, paletteFailure(), [&] {
        // Set before the button branch, so the right-click menu later assigns this button's
        // colour.
        m_picked = buttonColour(index);
        if (button == Qt::RightButton) {
            m_menu->popup(globalPos);
            return;
        }
        m_settings.takePickedColor(m_picked.rgb());
        setPickers();
        Q_EMIT coloursChanged();
    });
}

void ColorPalette::chooseSwatchColor(bool penSwatch)
{
    runGuarded(m_dialogs, swatchFailure(), [&] {
        // The dialog keeps a colour of its own, whichever swatch opens it.
        const QColor current = m_dialogColour.isValid()
                                   ? m_dialogColour
                                   : QColor::fromRgb(penSwatch ? m_settings.penColor() : m_settings.brushColor());
        // The chooser may rewrite m_entries in place, whatever the user decides.
        const std::optional<QColor> chosen = m_chooser(current, m_entries, window());
        if (chosen) {
            m_dialogColour = *chosen;
            if (penSwatch)
                m_settings.setPenColor(chosen->rgb());
            else
                m_settings.setBrushColor(chosen->rgb());
            Q_EMIT coloursChanged();
        }
        // Runs even on cancel, because the chooser may have changed the entries; it also repaints
        // the swatches through setPickers.
        rebuild();
    });
}
