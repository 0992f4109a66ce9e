#pragma once

#include <QString>

// The text libav* gives for one of its error codes.
QString ffmpegErrorText(int error);
