#pragma once

// Starts the editor: the application object, Qt's own dialogs in Russian,
// the main window with the settings in the user's folder, the message loop.
int runEditor(int argc, char *argv[]);

// Loads Qt's Russian translations (qtbase_ru.qm from Qt's translations
// folder, Debian package qt6-translations-l10n). Returns whether one loaded.
bool installRussianQtTranslations();
