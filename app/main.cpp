#include "integration/InfoCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Command-line modes run without a display.
    if (argc > 1 && qstrcmp(argv[1], "info") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runInfoCommand(app.arguments().mid(2), out, err);
    }
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "storyfold: the editor window is not built yet; try `storyfold info PROJECT.rka`\n");
    return 0;
}
