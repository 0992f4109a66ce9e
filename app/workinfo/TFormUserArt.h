#pragma once

#include "model/WorkInfo.h"

#include <QDialog>

class DocumentLife;
class ProjectTree;
class QCalendarWidget;
class QLineEdit;
class QPushButton;

// `FormUserArt` ("Информация о произведении"): the work's title, authors,
// information, copyright and creation date. "Сохранить" keeps what was
// typed, "Отмена" nothing of it.
class TFormUserArt : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUserArt(QWidget *owner);

    QCalendarWidget *Calendar1 = nullptr;
    QLineEdit *EditFamily = nullptr;    // authors
    QLineEdit *EditTitle = nullptr;
    QLineEdit *EditAnons = nullptr;     // information
    QLineEdit *EditCopyRight = nullptr;
    QPushButton *ButtonSave = nullptr;
    QPushButton *ButtonCancel = nullptr;

    void setWorkInfo(const WorkInfo &info);
    WorkInfo workInfo() const;

    // `editWorkInfo` after the panels are closed: shows the tree's work
    // information; on "Сохранить" it becomes the tree's and, being part of
    // the project file, is written with the tree. True when saved.
    bool editWorkInfo(ProjectTree &tree, DocumentLife &life);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToContents();
};
