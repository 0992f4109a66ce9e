/*
 * Turns any exception that escapes a command into one user message: runGuarded catches everything,
 * and currentErrorText, called inside that catch, rethrows the active exception to sort it by
 * type.
 */
#include "base/Guard.h"

#include "base/Failure.h"

#include <exception>
#include <new>

QString currentErrorText()
{
    try {
        // Rethrows the exception now being handled; with none active this ends the program, so it
        // is only called from a catch block.
        throw;
    } catch (const Failure &f) {
        return f.text();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool runGuarded(Dialogs &dialogs, const QString &prefix, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        dialogs.showMessage(prefix + currentErrorText());
        return false;
    }
}
