#pragma once

#include <QString>

// Where the update shows how far the download has come: the main window's
// progress bar.
class UpdateProgress
{
public:
    virtual ~UpdateProgress() = default;

    // The bar appears at position 0 when the download starts, and goes away
    // again when the update ends without closing the program.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;

    // `expected` is the reply's Content-Length, −1 while unknown; `status`
    // says what happened last (not shown).
    virtual void reportProgress(const QString &status, qint64 received, qint64 expected) = 0;
};
