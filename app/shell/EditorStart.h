#pragma once

// Starts the editor: the application object, the language of this run, the
// main window with the settings in the user's folder, the message loop.
int runEditor(int argc, char *argv[]);
