#pragma once

#include <QString>

// Where the example project lives in the source tree.
inline QString exampleProjectPath()
{
    return QStringLiteral(STORYFOLD_SOURCE_DIR "/examples/demo/demo.rka");
}
