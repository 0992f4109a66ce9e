#pragma once

#include <QObject>
#include <memory>

class AboutDialog;
class DesktopShortcut;
class Dialogs;
class FileAssociation;
class PreferencesDialog;
class QAction;
class QWidget;
class UrlOpener;
struct IntegrationOptions;
struct Settings;

// The main window's commands that tie the program to the user and the
// desktop: "Установки" (MenuSettings), and in "Информация" the about box,
// the update check on demand, the desktop shortcut and the ".rka" association. The two dialogs are made
// once, with the main window as their parent, and shown modally over it.
class IntegrationMenu : public QObject
{
    Q_OBJECT
public:
    // Shown once the association is made; built when shown, so it speaks
    // the language the program runs in.
    static QString associationDoneMessage();

    // The main menu's items this class answers.
    struct Actions
    {
        QAction *preferences;       // "Установки" (MenuSettings)
        QAction *about;             // MenuItemAbout
        QAction *checkUpdate;       // MenuItemCheckUpdate
        QAction *createShortcut;    // MenuItemCreateLink
        QAction *registerExtension; // MenuItemRegisterEXT
    };

    // The dialogs are parented to `window`; the preferences edit `settings`.
    IntegrationMenu(const Actions &actions, QWidget &window, Settings &settings, Dialogs &dialogs,
                    const IntegrationOptions &options, QObject *parent);
    ~IntegrationMenu() override;

    PreferencesDialog &FormPrefernces() const { return *m_preferences; }
    AboutDialog &FormAbout() const { return *m_about; }

    void openPreferences();
    void showAbout();
    void checkForUpdatesNow();
    void createDesktopShortcut();
    void associateProjectFiles();

Q_SIGNALS:
    // A command begins: the frame editor and the grid menu panel close first.
    void panelsMustClose();
    // The preferences dialog closed: the run takes up what it holds
    // (autosave interval, name prefixes, grid font).
    void preferencesChanged();
    // "Проверить обновление": the update check runs, its failures reported by it.
    void updateCheckRequested();

private:
    Dialogs &m_dialogs;
    std::unique_ptr<UrlOpener> m_ownOpener;
    std::unique_ptr<FileAssociation> m_association;
    std::unique_ptr<DesktopShortcut> m_shortcut;
    PreferencesDialog *m_preferences = nullptr;
    AboutDialog *m_about = nullptr;
};
