#pragma once

// Puts a shortcut that starts this program on the user's desktop.
class DesktopShortcut
{
public:
    virtual ~DesktopShortcut() = default;
    // Replaces a shortcut of the same name. Throws Failure.
    virtual void create() = 0;
};
