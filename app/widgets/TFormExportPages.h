#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// `FormExportPages`: the scope window shared by printing and the two
// sequence exports, which set its caption before showing it. It lives as
// long as the main window, so the scope chosen stays for the rest of the run.
class TFormExportPages : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExportPages(QWidget *parent = nullptr);

    QComboBox &ComboBoxExportPref() const { return *m_scope; }
    QSpinBox &SpinEditFirstPage() const { return *m_firstPage; }
    QPushButton &okButton() const { return *m_ok; }

    // The choice of `ComboBoxExportPref` (0 all … 3 the active scene).
    int scopeIndex() const;
    int firstPage() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToContents();

    QComboBox *m_scope = nullptr;
    QLabel *m_label1 = nullptr;
    QSpinBox *m_firstPage = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_ok = nullptr;
};
