#pragma once

#include "base/Dialogs.h"

#include <QString>
#include <functional>

// Runs `work`; when it throws, shows `prefix` followed by the error text and
// returns false. Every command handler goes through here instead of carrying
// its own try/catch, so the reporting is the same everywhere.
bool runGuarded(Dialogs &dialogs, const QString &prefix, const std::function<void()> &work);

// The text of the exception currently being handled (call inside catch).
QString currentErrorText();
