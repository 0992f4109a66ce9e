#pragma once

// The painter window alone, offscreen, on a temporary project folder, with
// helpers that speak canvas pixels and send real mouse and tablet events to
// the paint box.
#include "ScriptedDialogs.h"
#include "painter/CanvasGeometry.h"
#include "painter/PaintBox.h"
#include "painter/PainterEngine.h"
#include "painter/PixelOps.h"
#include "painter/TFormPaint.h"
#include "settings/Settings.h"

#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct PainterWindow
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Settings settings = Settings::firstRunDefaults(QStringLiteral("01.01.2024"));
    std::unique_ptr<TFormPaint> window;
    // The colours the scripted colour dialog answers with (empty: cancelled).
    QList<QColor> chosenColours;
    // The colours the colour dialog was opened on.
    QList<QColor> offeredColours;

    QString project() const { return dir.path() + QLatin1Char('/'); }
    QString picturePath() const { return project() + QStringLiteral("images/frame.png"); }

    bool open(const QImage &picture = QImage())
    {
        if (!QDir().mkpath(project() + QStringLiteral("images/tub")))
            return false;
        if (!window) {
            auto chooser = [this](const QColor &initial, QStringList &, QWidget *) -> std::optional<QColor> {
                offeredColours << initial;
                if (chosenColours.isEmpty())
                    return std::nullopt;
                return chosenColours.takeFirst();
            };
            window = std::make_unique<TFormPaint>(dialogs, settings, nullptr, chooser);
        }
        window->openOn(picture, picturePath(), project());
        return QTest::qWaitForWindowActive(window.get());
    }

    PainterEngine &engine() const { return window->engine(); }
    PaintBox &box() const { return window->PaintBox1(); }

    // The paint-box point that shows canvas point `c`.
    QPoint at(QPointF c) const
    {
        return QPoint(qRound(c.x() * box().width() / CanvasWidth), qRound(c.y() * box().height() / CanvasHeight));
    }

    void mouseDrag(QPointF from, QPointF to, int steps = 20, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QTest::mousePress(&box(), Qt::LeftButton, mods, at(from));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&box(), at(from + (to - from) * i / steps));
        QTest::mouseRelease(&box(), Qt::LeftButton, mods, at(to));
    }

    // The tablet events' clock, in milliseconds: each event a second after
    // the one before unless a test says otherwise.
    mutable quint64 tabletTime = 0;

    void tablet(QEvent::Type type, const QPointingDevice *pen, QPointF canvas, double pressure,
                quint64 afterMs = 1000) const
    {
        const QPoint p = at(canvas);
        const bool down = type != QEvent::TabletRelease;
        QTabletEvent event(type, pen, QPointF(p), QPointF(box().mapToGlobal(p)), pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier, type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                           down ? Qt::LeftButton : Qt::NoButton);
        tabletTime += afterMs;
        event.setTimestamp(tabletTime);
        QApplication::sendEvent(&box(), &event);
    }

    // A pen stroke along a line whose pressure goes from `p0` to `p1`.
    void penStroke(const QPointingDevice *pen, QPointF from, QPointF to, double p0, double p1, int steps = 40) const
    {
        tablet(QEvent::TabletPress, pen, from, p0);
        for (int i = 1; i <= steps; ++i)
            tablet(QEvent::TabletMove, pen, from + (to - from) * i / steps, p0 + (p1 - p0) * i / steps);
        tablet(QEvent::TabletRelease, pen, to, p1);
    }

    // A mouse event that a system made from the pen (or, with a null
    // `pen`, one from the mouse).
    void penAsMouse(QEvent::Type type, const QPointingDevice *pen, QPointF canvas, Qt::MouseButton button) const
    {
        const QPoint p = at(canvas);
        QMouseEvent event(type, QPointF(p), QPointF(p), QPointF(box().mapToGlobal(p)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier,
                          pen ? Qt::MouseEventSynthesizedBySystem : Qt::MouseEventNotSynthesized,
                          pen ? pen : QPointingDevice::primaryPointingDevice());
        QApplication::sendEvent(&box(), &event);
    }

    // What the screen shows of the paint box (the window's backing store
    // after the pending repaints), not a fresh rendering of the widget.
    QImage onScreen() const
    {
        QCoreApplication::sendPostedEvents();
        const QPoint off = box().mapTo(window.get(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(window->winId(), off.x(), off.y(), box().width(), box().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // How a drawn line crosses canvas column `x` near `y`: its thickness
    // (pixels darker than the paper) and its darkest grey.
    struct Crossing
    {
        int thickness = 0;
        int darkest = 255;
    };
    Crossing crossing(int x, int y, int reach = 40) const
    {
        Crossing c;
        for (int row = std::max(0, y - reach); row <= std::min(CanvasHeight - 1, y + reach); ++row) {
            const int grey = qGray(engine().firstLayer().pixel(x, row));
            if (grey < 250)
                ++c.thickness;
            c.darkest = std::min(c.darkest, grey);
        }
        return c;
    }
};

// A pen the tests hold: with or without a pressure sensor.
inline std::unique_ptr<QPointingDevice> makePen(bool pressure)
{
    QInputDevice::Capabilities caps = QInputDevice::Capability::Position;
    if (pressure)
        caps |= QInputDevice::Capability::Pressure;
    return std::make_unique<QPointingDevice>(pressure ? QStringLiteral("pen") : QStringLiteral("pen without pressure"),
                                             pressure ? 1001 : 1002, QInputDevice::DeviceType::Stylus,
                                             QPointingDevice::PointerType::Pen, caps, 1, 3);
}
