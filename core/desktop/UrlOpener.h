#pragma once

#include <QUrl>

// Opens an address with the user's default program for it (the browser).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

// Through the desktop (xdg-open or the desktop portal).
class SystemUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};
