/*
 * Shows a CSV import plan as a read-only three-column table with one row per planned change: the
 * frame number counted from one, the cell as it is and the cell as it will be. Each cell string is
 * parsed into text and duration and flattened to a single line. The dialog only reports the plan.
 * Its caller applies the plan itself after an Accepted result.
 */
#include "import/CsvPreviewDialog.h"

#include "import/CsvFrameTexts.h"
#include "model/FrameCell.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A frame's text and duration as one line of the table.
QString shown(const QString &cell)
{
    const FrameCell frame = FrameCell::parse(cell);
    QString text = frame.text;
    // CRLF is replaced before the bare LF so that "a\r\nb" becomes "a / b" and no stray carriage
    // return is left behind.
    text.replace(QLatin1String("\r\n"), QLatin1String(" / ")).replace(u'\n', QLatin1String(" / "));
    // An empty duration leaves the text alone; duration "3" with text "Hi" shows as "[3] Hi".
    return frame.duration.isEmpty() ? text : QStringLiteral("[%1] %2").arg(frame.duration, text);
}

} // namespace

CsvPreviewDialog::CsvPreviewDialog(const CsvFrameTexts::Plan &plan, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCsvPreview"));
    setWindowTitle(tr("Импорт текстов из CSV"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(plan.summary(), this));

    // The row count comes from the plan, so every change gets exactly one row.
    m_table = new QTableWidget(int(plan.changes.size()), 3, this);
    m_table->setObjectName(QStringLiteral("TableChanges"));
    m_table->setHorizontalHeaderLabels({tr("Кадр"), tr("Было"), tr("Станет")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < int(plan.changes.size()); ++row) {
        const CsvFrameTexts::Change &change = plan.changes[size_t(row)];
        // The plan's frame index is zero-based, so frame 0 is shown as "1".
        m_table->setItem(row, 0, new QTableWidgetItem(QString::number(change.frame + 1)));
        m_table->setItem(row, 1, new QTableWidgetItem(shown(change.before)));
        m_table->setItem(row, 2, new QTableWidgetItem(shown(change.after)));
    }
    m_table->resizeColumnToContents(0);
    // The first column fits its numbers, the "before" column gets a fixed width, and the "after"
    // column takes the rest as the stretched last section.
    m_table->setColumnWidth(1, 320);
    layout->addWidget(m_table);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Применить"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ButtonApply"));
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 480);
}
