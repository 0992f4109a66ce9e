/*
 * Builds a status bar of three plain-text labels and writes one number or text into each.
 */
#include "painter/PainterStatusBar.h"

#include <QLabel>

PainterStatusBar::PainterStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setTextFormat(Qt::PlainText);
        if (i < 2)
            m_panels[i]->setMinimumWidth(60);
        // Only the third label gets stretch 1 and takes the spare width; the first two keep at
        // least 60 pixels.
        addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
}

void PainterStatusBar::showSize(int size) { m_panels[0]->setText(QString::number(size)); }
void PainterStatusBar::showOpacity(int opacity) { m_panels[1]->setText(QString::number(opacity)); }
void PainterStatusBar::showText(const QString &text) { m_panels[2]->setText(text); }
