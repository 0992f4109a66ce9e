#pragma once

#include <QString>

// Starts the downloaded installer on its own, so that it goes on running
// when the program closes to let it replace the program.
class InstallerStarter
{
public:
    virtual ~InstallerStarter() = default;
    // Returns false when it could not be started.
    virtual bool start(const QString &installerPath) = 0;
};

// The installer as a detached process of its own, in its folder.
class DetachedInstallerStarter : public InstallerStarter
{
public:
    bool start(const QString &installerPath) override;
};
