/*
 * Builds a modal dialog with a four-entry scope list, a first-page spin box and one OK button;
 * scopeIndex and firstPage read the choices back. Sizing waits until the dialog is shown, so
 * fitToContents measures the widgets as they are then and centres the dialog on its owner at every
 * show.
 */
#include "widgets/TFormExportPages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormExportPages::TFormExportPages(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormExportPages"));
    // No border icons: the window is left through "Ок" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_scope = new QComboBox(this);
    m_scope->setObjectName(QStringLiteral("ComboBoxExportPref"));
    m_scope->addItems({tr("Экспортировать все: части, эпизоды и сцены."),
                       tr("Экспортировать активную часть и входящие в неё эпизоды, сцены."),
                       tr("Экспортировать активный эпизод и входящие в него сцены."),
                       tr("Экспортировать только активную сцену.")});
    // Index 0, everything, is the starting choice; after that the list keeps whatever the user
    // last picked.
    m_scope->setCurrentIndex(0);

    m_label1 = new QLabel(tr("Отсчёт начинать с "), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_firstPage = new QSpinBox(this);
    m_firstPage->setObjectName(QStringLiteral("SpinEditFirstPage"));
    // Page numbering may start anywhere from 1 to 99999; the spin box keeps typed values within
    // that range.
    m_firstPage->setRange(1, 99999);
    m_firstPage->setValue(1);
    m_label2 = new QLabel(tr("страницы"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_ok = new QPushButton(tr("Ок"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *first = new QHBoxLayout;
    first->addWidget(m_label1);
    first->addWidget(m_firstPage);
    first->addWidget(m_label2);
    first->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scope);
    layout->addLayout(first);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
}

int TFormExportPages::scopeIndex() const
{
    return m_scope->currentIndex();
}

int TFormExportPages::firstPage() const
{
    return m_firstPage->value();
}

void TFormExportPages::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitToContents();
}

void TFormExportPages::fitToContents()
{
    // Just tall enough for its three rows; the width follows the list.
    setFixedHeight(m_scope->sizeHint().height() + m_firstPage->sizeHint().height() + m_ok->sizeHint().height() + 15
                   + 15 + 20 + 33);
    // Wide enough for the longest scope entry plus 24 px, but never narrower than the layout asks.
    setFixedWidth(std::max(sizeHint().width(), m_scope->sizeHint().width() + 24));
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}
