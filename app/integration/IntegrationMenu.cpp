/*
 * Wires five menu actions to slots. Each slot runs inside runGuarded with its own error prefix and
 * first emits panelsMustClose. The constructor chooses the collaborators: the URL opener from the
 * options or one of its own, the program path from the options or the running executable, and one
 * 256-pixel logo shared by the file association and the desktop shortcut. Both dialogs are created
 * here once, parented to the window, and reused on every call.
 */
#include "integration/IntegrationMenu.h"

#include "base/Dialogs.h"
#include "base/Guard.h"
#include "desktop/ExternalTool.h"
#include "desktop/FreedesktopDesktopShortcut.h"
#include "desktop/FreedesktopFileAssociation.h"
#include "desktop/UrlOpener.h"
#include "integration/AboutDialog.h"
#include "integration/IntegrationOptions.h"
#include "integration/PreferencesDialog.h"
#include "desktop/ProgramLogo.h"

#include <QAction>
#include <QCoreApplication>

QString IntegrationMenu::associationDoneMessage()
{
    return tr("Раширение *.rka уже привязано.\rМожете открывать раскадровку кликом из браузера.");
}

namespace {
constexpr int DesktopIconSize = 256;
}

IntegrationMenu::IntegrationMenu(const Actions &actions, QWidget &window, Settings &settings, Dialogs &dialogs,
                                 const IntegrationOptions &options, QObject *parent)
    : QObject(parent), m_dialogs(dialogs)
{
    UrlOpener *opener = options.urlOpener;
    if (!opener) {
        // The own opener is kept in m_ownOpener because the about box holds a reference to it.
        m_ownOpener = std::make_unique<SystemUrlOpener>();
        opener = m_ownOpener.get();
    }
    // An empty path in the options means the running executable.
    const QString program =
        options.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : options.programPath;
    const QImage icon = ProgramLogo::image(DesktopIconSize);
    // Each desktop helper gets its own ExternalTool, both built from the same environment.
    m_association = std::make_unique<FreedesktopFileAssociation>(ExternalTool(options.environment), program, icon);
    m_shortcut = std::make_unique<FreedesktopDesktopShortcut>(ExternalTool(options.environment), program, icon);

    m_preferences = new PreferencesDialog(settings, &window);
    m_about = new AboutDialog(*opener, &window);

    connect(actions.preferences, &QAction::triggered, this, &IntegrationMenu::openPreferences);
    connect(actions.about, &QAction::triggered, this, &IntegrationMenu::showAbout);
    connect(actions.checkUpdate, &QAction::triggered, this, &IntegrationMenu::checkForUpdatesNow);
    connect(actions.createShortcut, &QAction::triggered, this, &IntegrationMenu::createDesktopShortcut);
    connect(actions.registerExtension, &QAction::triggered, this, &IntegrationMenu::associateProjectFiles);
}

// Defined here, where the forward-declared types held by unique_ptr are complete.
IntegrationMenu::~IntegrationMenu() = default;

void IntegrationMenu::openPreferences()
{
    runGuarded(m_dialogs, QStringLiteral("MenuSettingsClick error: "), [this] {
        Q_EMIT panelsMustClose();
        // However the dialog is closed, what was typed stays.
        m_preferences->showModal();
        // Emitted whatever button closed the dialog, since its controls write into the settings as
        // they change.
        Q_EMIT preferencesChanged();
    });
}

void IntegrationMenu::showAbout()
{
    runGuarded(m_dialogs, QStringLiteral("MenuItemAboutClick error: "), [this] {
        Q_EMIT panelsMustClose();
        m_about->exec();
    });
}

void IntegrationMenu::checkForUpdatesNow()
{
    runGuarded(m_dialogs, QStringLiteral("MenuItemCheckUpdateClick error: "), [this] {
        Q_EMIT panelsMustClose();
        Q_EMIT updateCheckRequested();
    });
}

void IntegrationMenu::createDesktopShortcut()
{
    runGuarded(m_dialogs, QStringLiteral("MenuItemCreateLinkClick error: "), [this] {
        Q_EMIT panelsMustClose();
        // A throw from create is shown by runGuarded with the shortcut prefix.
        m_shortcut->create();
    });
}

void IntegrationMenu::associateProjectFiles()
{
    runGuarded(m_dialogs, QStringLiteral("MenuItemRegisterEXTClick error: "), [this] {
        Q_EMIT panelsMustClose();
        m_association->registerForUser();
        // Reached only after registerForUser has returned without throwing.
        m_dialogs.showMessage(associationDoneMessage());
    });
}
