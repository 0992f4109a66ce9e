/*
 * Passes the address to QDesktopServices and returns its success flag.
 */
#include "desktop/UrlOpener.h"

#include <QDesktopServices>

bool SystemUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
