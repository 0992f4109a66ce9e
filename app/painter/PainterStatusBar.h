#pragma once

#include <QStatusBar>

class QLabel;

// `StatusBar1`: panel 0 the size, panel 1 the opacity of the tool in use,
// panel 2 free text (the picture's file name).
class PainterStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit PainterStatusBar(QWidget *parent = nullptr);

    QLabel *panel(int i) const { return m_panels[i]; }
    void showSize(int size);
    void showOpacity(int opacity);
    void showText(const QString &text);

private:
    QLabel *m_panels[3] = {nullptr, nullptr, nullptr};
};
