/*
 * Builds the save question: a four-line list whose row maps to a tracing mode as row + 1, and
 * three buttons whose result codes tell the caller what to do: Accepted saves, Rejected cancels,
 * NotSaved goes on without saving. The list and the buttons are placed by hand at fixed
 * coordinates. The dialog's fixed height is the list height plus the save button's height plus a
 * margin, and showEvent sets that size again on every show. chosenMode reads the selection after
 * the dialog closes.
 */
#include "painter/TFormSavePicDialog.h"

#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int Lines = 4;
constexpr int ButtonGap = 20; // between the list and the buttons
constexpr int ButtonWidth = 140;
constexpr int ButtonSpacing = 16;
} // namespace

TFormSavePicDialog::TFormSavePicDialog(TracingMode current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSavePicDialog"));
    setWindowTitle(tr("Сохранить изображение?"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    for (const QString &line : {tr("сохранить только первый слой"), tr("сохранить только второй слой"),
                                tr("сохранить в режиме кальки"), tr("сохранить в прозрачном режиме ")}) {
        auto *item = new QListWidgetItem(line, m_list);
        item->setSizeHint(QSize(ClientWidth, ItemHeight));
    }
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four rows of 25 plus the frame on both edges; with a 1-pixel frame that is 4*25+2 = 102.
    // Scroll bars are off, so only this height shows every line.
    const int listHeight = Lines * ItemHeight + 2 * m_list->frameWidth();
    m_list->setGeometry(0, 0, ClientWidth, listHeight);
    // Tracing modes count from 1 and rows from 0, so mode 3 preselects the third line.
    m_list->setCurrentRow(int(current) - 1);

    m_no = new QPushButton(tr("Нет"), this);
    m_no->setObjectName(QStringLiteral("Button2"));
    m_save = new QPushButton(tr("Сохранить"), this);
    m_save->setObjectName(QStringLiteral("Button1"));
    m_cancel = new QPushButton(tr("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("Button3"));
    const int rowWidth = 3 * ButtonWidth + 2 * ButtonSpacing;
    // Centres the button row: 3*140 + 2*16 = 452, so the first button starts at (1000-452)/2 = 274
    // and the next at 274+156 = 430.
    int x = (ClientWidth - rowWidth) / 2;
    for (QPushButton *b : {m_no, m_save, m_cancel}) {
        b->setGeometry(x, listHeight + ButtonGap, ButtonWidth, b->sizeHint().height());
        x += ButtonWidth + ButtonSpacing;
    }
    m_save->setDefault(true);
    // "Нет" closes with its own result code, so the caller can tell it apart from both accept and
    // reject.
    connect(m_no, &QPushButton::clicked, this, [this] { done(NotSaved); });
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(ClientWidth, listHeight + m_save->height() + 55);
}

TracingMode TFormSavePicDialog::chosenMode() const
{
    const int row = m_list->currentRow();
    // With no selection (row -1) or a row outside the four lines, the answer falls back to the
    // first layer only.
    return row >= 0 && row < Lines ? TracingMode(row + 1) : TracingMode::FirstLayerOnly;
}

// On activation, the height fits the list and the buttons.
void TFormSavePicDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setFixedSize(ClientWidth, m_list->height() + m_save->height() + 55);
}
