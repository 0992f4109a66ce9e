#include "painter/PenGestures.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>

void PenGestures::suppress(QWidget &window)
{
    // The tablet service's flags: no press-and-hold, no tap and barrel
    // feedback, no flicks.
    constexpr quintptr NoPenGestures = 0x00010019;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    SetPropW(hwnd, L"MicrosoftTabletPenServiceProperty", reinterpret_cast<HANDLE>(NoPenGestures));
}
#else
void PenGestures::suppress(QWidget &) {}
#endif
