#pragma once

// `storyfold export …` as a whole program: a GUI application on the
// offscreen platform (fonts need one, a display is not), Ctrl+C and SIGTERM
// turned into a clean stop, then runExportCommand. Returns the exit status.
int runExportProgram(int &argc, char **argv);
