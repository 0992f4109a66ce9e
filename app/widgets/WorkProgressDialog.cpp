/*
 * Shows a progress bar fed by BackgroundWork::progressed and turns the cancel button, Esc and the
 * close button into a single stopRequested. reject only disables the button and changes the text.
 * The window closes and deletes itself only through finish, which the owner calls after the work
 * ends.
 */
#include "widgets/WorkProgressDialog.h"

#include "widgets/BackgroundWork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

WorkProgressDialog::WorkProgressDialog(const QString &title, const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkProgressDialog"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBarWork"));
    // A 0..1 range shows an empty bar rather than a busy indicator until the first report.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_cancel = new QPushButton(tr("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancelWork"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &WorkProgressDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void WorkProgressDialog::setProgress(int done, int total)
{
    // A total of 0 or less counts as 1, and done is clamped into the range. For example, (5, 3)
    // shows 3 of 3, and (0, 0) shows an empty bar.
    m_bar->setRange(0, std::max(1, total));
    m_bar->setValue(std::clamp(done, 0, std::max(1, total)));
}

void WorkProgressDialog::follow(BackgroundWork &work)
{
    connect(&work, &BackgroundWork::progressed, this, &WorkProgressDialog::setProgress);
    connect(this, &WorkProgressDialog::stopRequested, &work, &BackgroundWork::requestStop);
}

void WorkProgressDialog::reject()
{
    // The work ends at its next look; until then the window stays, so the
    // user sees that the stop was heard and nothing else can start.
    if (!m_cancel->isEnabled())
        return;
    m_cancel->setEnabled(false);
    m_text->setText(tr("Останавливается…"));
    Q_EMIT stopRequested();
}

void WorkProgressDialog::finish()
{
    done(QDialog::Accepted);
    // done() ends exec or hides the window; deleteLater frees it once control returns to the event
    // loop.
    deleteLater();
}
