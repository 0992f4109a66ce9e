#pragma once

#include <QDialog>

class QTableWidget;
namespace CsvFrameTexts {
struct Plan;
}

// What a CSV import would change, frame by frame (number, text and duration
// now, then after), before anything changes: "Применить" or "Отмена".
class CsvPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    CsvPreviewDialog(const CsvFrameTexts::Plan &plan, QWidget *parent);

    QTableWidget &table() const { return *m_table; }

private:
    QTableWidget *m_table = nullptr;
};
