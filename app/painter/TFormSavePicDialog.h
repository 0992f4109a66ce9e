#pragma once

#include "painter/TracingMode.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// `FormSavePicDialog` "Сохранить изображение?": which view of the layers
// is flattened into the saved picture, one line per tracing mode, and the
// answers "Нет", "Сохранить" and "Отмена". Closing the window cancels.
class TFormSavePicDialog : public QDialog
{
    Q_OBJECT
public:
    // The result codes: Accepted saves, Rejected cancels.
    static constexpr int NotSaved = 2;
    static constexpr int ClientWidth = 1000;
    static constexpr int ItemHeight = 25;

    // The line of `current` is preselected.
    explicit TFormSavePicDialog(TracingMode current, QWidget *parent = nullptr);

    TracingMode chosenMode() const;

    QListWidget *ListBox1() const { return m_list; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *noButton() const { return m_no; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    QPushButton *m_no = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
