#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class Dialogs;
class QFrame;
class QMenu;
class QToolButton;
class ToolSettings;

// The two colour swatches `plPenColor` and `plBrushColor` and the palette
// `ToolBarColors` of sixteen buttons `ToolButtonColor1` … `ToolButtonColor16`.
// The palette shows the first sixteen custom colours of the colour dialog,
// kept as the settings file keeps them: "Color" + letter + "=" + the colour
// value in hexadecimal, blue in the high byte.
class ColorPalette : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 16;

    // Opens the colour dialog on `initial` with the palette entries as its
    // custom colours, and writes back the custom colours the user changed.
    // Empty when the user cancels.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, QStringList &entries, QWidget *)>;
    static ColorChooser colorDialog();

    ColorPalette(ToolSettings &settings, Dialogs &dialogs, ColorChooser chooser, QWidget *parent = nullptr);

    void setEntries(const QStringList &entries) { m_entries = entries; }
    // The colour the colour dialog opens on (the settings' "ColorPen"); it
    // becomes the colour last confirmed there.
    void setDialogColour(const QColor &colour) { m_dialogColour = colour; }
    const QColor &dialogColour() const { return m_dialogColour; }
    const QStringList &entries() const { return m_entries; }

    // `onGetColorClick`: the buttons take the colours of the entries; an
    // empty or unreadable entry leaves its button's colour.
    void rebuild();
    // `setPickers`: the swatches show the pen and fill colours.
    void setPickers();

    QToolButton *button(int i) const { return m_buttons[size_t(i)]; }
    QColor buttonColour(int i) const;
    QFrame *plPenColor() const { return m_pen; }
    QFrame *plBrushColor() const { return m_brush; }
    QMenu *PopupMenuColorPic() const { return m_menu; }

    // An entry's colour: the text after "=", read as "$" + hex when it has no "$".
    static std::optional<QColor> entryColour(const QString &entry);
    static QString entryText(int index, const QColor &colour);

Q_SIGNALS:
    // The pen or fill colour changed.
    void coloursChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ToolButtonColor1MouseDown(int index, Qt::MouseButton button, const QPoint &globalPos);
    void chooseSwatchColor(bool penSwatch);
    void setButtonColour(int index, const QColor &colour);

    ToolSettings &m_settings;
    Dialogs &m_dialogs;
    ColorChooser m_chooser;
    QStringList m_entries;
    QFrame *m_pen = nullptr;
    QFrame *m_brush = nullptr;
    QMenu *m_menu = nullptr;
    std::array<QToolButton *, ButtonCount> m_buttons{};
    QColor m_picked; // `PickedColor`: the palette button pressed last
    QColor m_dialogColour;
};
