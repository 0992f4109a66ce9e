#include "workinfo/TFormUserArt.h"

#include "document/DocumentLife.h"
#include "model/ProjectTree.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used both for the edit fields and in the width sum in fitToContents, so the two stay in step.
constexpr int EditWidth = 320;

// Adds a caption above a fixed-width, named edit in the given column and makes the edit the
// caption's buddy.
QLineEdit *field(QWidget *parent, QVBoxLayout *column, const char *name, const QString &label)
{
    auto *caption = new QLabel(label, parent);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(EditWidth);
    caption->setBuddy(edit);
    column->addWidget(caption);
    column->addWidget(edit);
    return edit;
}
} // namespace

TFormUserArt::TFormUserArt(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormUserArt"));
    setWindowTitle(tr("Информация о произведении"));
    setModal(true);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("дата создания"), this));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    left->addWidget(Calendar1);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    EditFamily = field(this, right, "EditFamily", tr("ФИО авторов и/или исполнителей"));
    EditTitle = field(this, right, "EditTitle", tr("название произведения"));
    EditAnons = field(this, right, "EditAnons", tr("информация"));
    EditCopyRight = field(this, right, "EditCopyRight", tr("копирайт"));
    right->addStretch(1);

    ButtonSave = new QPushButton(tr("Сохранить"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(tr("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Save accepts and Cancel rejects; only editWorkInfo turns an accept into a write.
    connect(ButtonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(15);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

void TFormUserArt::setWorkInfo(const WorkInfo &info)
{
    EditFamily->setText(info.authors);
    EditTitle->setText(info.title);
    EditAnons->setText(info.info);
    EditCopyRight->setText(info.copyright);
    // The date is set last; the calendar shows the stored date, not today's.
    Calendar1->setSelectedDate(info.date);
}

WorkInfo TFormUserArt::workInfo() const
{
    WorkInfo info;
    info.authors = EditFamily->text();
    info.title = EditTitle->text();
    info.info = EditAnons->text();
    info.copyright = EditCopyRight->text();
    info.date = Calendar1->selectedDate();
    return info;
}

bool TFormUserArt::editWorkInfo(ProjectTree &tree, DocumentLife &life)
{
    setWorkInfo(tree.workInfo());
    // If the dialog is cancelled or closed, nothing is written and no edit is begun.
    if (exec() != QDialog::Accepted)
        return false;
    // The edit is opened before the tree changes and noted after it, so the write sits between the
    // two calls.
    life.beginTreeEdit();
    tree.setWorkInfo(workInfo());
    // Like every edit of the project file's content: into the working copy
    // at once, and the project counts as changed until the next save.
    life.noteTreeEdited(tr("информацию о произведении"));
    return true;
}

void TFormUserArt::fitToContents()
{
    // The calendar, the edit column and the buttons, with the margins around them.
    const QSize calendar = Calendar1->sizeHint();
    // The width is the calendar plus one edit column plus 45 px for the margins and the 15 px gap.
    // The height is the calendar plus the button row plus 122 px.
    const int width = calendar.width() + EditWidth + 45;
    const int height = calendar.height() + ButtonSave->sizeHint().height() + 122;
    // The result is never smaller than the layout's minimum size hint.
    resize(std::max(width, minimumSizeHint().width()), std::max(height, minimumSizeHint().height()));
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(this->width() / 2, this->height() / 2));
}

void TFormUserArt::showEvent(QShowEvent *event)
{
    // Sized before the base showEvent runs, so the window first appears at its final size and
    // place.
    fitToContents();
    QDialog::showEvent(event);
}
