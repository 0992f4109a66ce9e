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

IntegrationMenu::IntegrationMenu(Context context, const IntegrationOptions &options, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
    UrlOpener *opener = options.urlOpener;
    if (!opener) {
        m_ownOpener = std::make_unique<SystemUrlOpener>();
        opener = m_ownOpener.get();
    }
    const QString program =
        options.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : options.programPath;
    const QImage icon = ProgramLogo::image(DesktopIconSize);
    m_association = std::make_unique<FreedesktopFileAssociation>(ExternalTool(options.environment), program, icon);
    m_shortcut = std::make_unique<FreedesktopDesktopShortcut>(ExternalTool(options.environment), program, icon);

    m_preferences = new PreferencesDialog(m_context.settings, &m_context.window);
    m_about = new AboutDialog(*opener, &m_context.window);

    const Actions &actions = m_context.actions;
    connect(actions.preferences, &QAction::triggered, this, &IntegrationMenu::openPreferences);
    connect(actions.about, &QAction::triggered, this, &IntegrationMenu::showAbout);
    connect(actions.checkUpdate, &QAction::triggered, this, &IntegrationMenu::checkForUpdatesNow);
    connect(actions.createShortcut, &QAction::triggered, this, &IntegrationMenu::createDesktopShortcut);
    connect(actions.registerExtension, &QAction::triggered, this, &IntegrationMenu::associateProjectFiles);
}

IntegrationMenu::~IntegrationMenu() = default;

void IntegrationMenu::openPreferences()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuSettingsClick error: "), [this] {
        m_context.closePanels();
        // However the dialog is closed, what was typed stays.
        m_preferences->showModal();
        m_context.applyPreferences();
    });
}

void IntegrationMenu::showAbout()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuItemAboutClick error: "), [this] {
        m_context.closePanels();
        m_about->exec();
    });
}

void IntegrationMenu::checkForUpdatesNow()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuItemCheckUpdateClick error: "), [this] {
        m_context.closePanels();
        m_context.checkForUpdates();
    });
}

void IntegrationMenu::createDesktopShortcut()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuItemCreateLinkClick error: "), [this] {
        m_context.closePanels();
        m_shortcut->create();
    });
}

void IntegrationMenu::associateProjectFiles()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuItemRegisterEXTClick error: "), [this] {
        m_context.closePanels();
        m_association->registerForUser();
        m_context.dialogs.showMessage(associationDoneMessage());
    });
}
