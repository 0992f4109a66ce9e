#pragma once

#include <QString>

// The one channel through which the core asks the user something or tells
// them something. The application answers with message boxes; tests answer
// from a script and read back what was shown.
enum class Answer { Yes, No, Cancel, Closed };

enum class QuestionKind { Confirmation, Warning };

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message box. Line breaks inside texts are carriage returns.
    virtual void showMessage(const QString &text) = 0;

    // A question titled `title` with the buttons "Да", "Нет" and, when
    // `withCancel` is set, "Отмена".
    virtual Answer ask(const QString &title, const QString &text, bool withCancel,
                       QuestionKind kind = QuestionKind::Confirmation) = 0;
};
