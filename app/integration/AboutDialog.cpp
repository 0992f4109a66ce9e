/*
 * Builds the about box as one column: the logo, the wrapped text with the version line, a small
 * icon and a centred Ok button. The constructor installs this dialog as an event filter on the
 * text and logo labels, so a left-button release on either opens the web page through the
 * UrlOpener passed in. The dialog keeps a reference to that opener for as long as it lives.
 */
#include "integration/AboutDialog.h"

#include "base/ProgramVersion.h"
#include "desktop/UrlOpener.h"
#include "desktop/ProgramLogo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// One address serves both as the labels' tooltip and as the page opened on a click.
const QUrl AboutDialog::WebPage(QStringLiteral("https://storyfold.org/"));

QString AboutDialog::aboutText()
{
    // The program's version line is inserted at %1.
    return tr("Программа создана в рамках открытого проекта Storyfold.\nStoryfold — программа для создания раскадровок и расчёта времени сцен видео фильмов.\nДля компоновки А4 разделённого на 9-ть частей текстами и рисунками.\n\n%1\n© Авторы проекта Storyfold")
        .arg(ProgramVersion::line());
}

AboutDialog::AboutDialog(UrlOpener &opener, QWidget *parent) : QDialog(parent), m_opener(opener)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("О программе"));
    auto *column = new QVBoxLayout(this);
    // Zero outer margins let the logo panel reach the edges; the text adds its own margins below.
    column->setContentsMargins(0, 0, 0, 0);

    // Top panel: the logo, centred.
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setPixmap(QPixmap::fromImage(ProgramLogo::image(160)));
    m_logo->setAlignment(Qt::AlignCenter);
    column->addWidget(m_logo);

    // The text with its margins, the small picture centred under it.
    m_text = new QLabel(aboutText(), this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setContentsMargins(36, 18, 36, 0);
    column->addWidget(m_text, 1);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(QPixmap::fromImage(ProgramLogo::image(32)));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);

    // Bottom panel: "Ok".
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 6, 12, 12);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addStretch();
    column->addLayout(bottom);

    // The pointing cursor and tooltip mark both labels as links; the filter makes them act as
    // links.
    for (QLabel *link : {m_text, m_logo}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(WebPage.toString());
        link->installEventFilter(this);
    }
    setMinimumWidth(480);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A release of the left button counts as the click; other buttons and presses pass through.
    if ((watched == m_text || watched == m_logo) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_opener.open(WebPage);
        // Returning true consumes the release, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
