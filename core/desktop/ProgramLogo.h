#pragma once

#include <QByteArray>
#include <QImage>

// The program's picture: a sheet of nine frames, three to a row, as the
// storyboard lays them out. Drawn, so no picture file has to travel with the
// program; used for the about box, the window and the desktop icon, and
// written as the scalable icon that is installed with the program.
namespace ProgramLogo {
QImage image(int width);
// The same picture as an SVG document of `width` user units square.
QByteArray svg(int width = 256);
}
