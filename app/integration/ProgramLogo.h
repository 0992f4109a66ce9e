#pragma once

#include <QImage>

// The program's picture: a sheet of nine frames, three to a row, as the
// storyboard lays them out. Drawn, so no picture file has to travel with the
// program; used for the about box, the window and the desktop icon.
namespace ProgramLogo {
QImage image(int width);
}
