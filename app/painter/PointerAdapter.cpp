#include "painter/PointerAdapter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPointingDevice>
#include <QTabletEvent>

namespace {

bool isPen(const QInputDevice *device)
{
    if (!device)
        return false;
    switch (device->type()) {
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
    case QInputDevice::DeviceType::Puck:
        return true;
    default:
        return false;
    }
}

PointerSample sampleOf(const QSinglePointEvent &event, Qt::MouseButton button)
{
    PointerSample s;
    s.position = event.position().toPoint();
    s.button = button;
    s.modifiers = event.modifiers();
    return s;
}

} // namespace

PointerAdapter::Input PointerAdapter::fromMouse(const QMouseEvent &event)
{
    // The pen's own tablet events carried this sample already: a mouse event
    // made from the pen (or any mouse event while the pen is down) would
    // draw it a second time, and a press-and-hold turned into a right click
    // would open the menu under the pen.
    if (m_penDown || (m_tabletSeen && isPen(event.pointingDevice())))
        return {};
    Input in;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        in.phase = Phase::Press;
        m_mouseTaken |= event.button();
        break;
    case QEvent::MouseMove:
        in.phase = Phase::Move;
        break;
    case QEvent::MouseButtonRelease:
        // The release of a press dropped above (made from the pen, or made
        // while the pen was down) would end a gesture it never began.
        if (!m_mouseTaken.testFlag(event.button()))
            return {};
        m_mouseTaken &= ~Qt::MouseButtons(event.button());
        in.phase = Phase::Release;
        break;
    default:
        return {};
    }
    in.sample = sampleOf(event, in.phase == Phase::Move ? Qt::NoButton : event.button());
    return in;
}

PointerAdapter::Input PointerAdapter::fromTablet(const QTabletEvent &event)
{
    m_tabletSeen = true;
    Input in;
    switch (event.type()) {
    case QEvent::TabletPress:
        in.phase = Phase::Press;
        in.doubleTap = isDoubleTap(event);
        m_penDown = true;
        break;
    case QEvent::TabletMove:
        in.phase = Phase::Move;
        break;
    case QEvent::TabletRelease:
        in.phase = Phase::Release;
        m_penDown = false;
        break;
    default:
        return {};
    }
    in.sample = sampleOf(event, in.phase == Phase::Move ? Qt::NoButton : event.button());
    const QPointingDevice *device = event.pointingDevice();
    const bool pressure = device && device->capabilities().testFlag(QInputDevice::Capability::Pressure);
    if (pressure) {
        in.sample.pressure = event.pressure();
        in.sample.pressureAvailable = true;
    } else if (!m_noticeGiven) {
        m_noticeDue = true;
    }
    return in;
}

bool PointerAdapter::isDoubleTap(const QTabletEvent &event)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF d = event.position() - m_lastTapAt;
    const bool second = m_tapArmed && event.button() == Qt::LeftButton
                        && event.timestamp() - m_lastTapTime < quint64(hints->mouseDoubleClickInterval())
                        && d.manhattanLength() <= hints->mouseDoubleClickDistance();
    // A third tap starts a new pair, as a third click does.
    m_tapArmed = !second && event.button() == Qt::LeftButton;
    m_lastTapTime = event.timestamp();
    m_lastTapAt = event.position();
    return second;
}

void PointerAdapter::reset()
{
    m_penDown = false;
    m_mouseTaken = {};
    m_tapArmed = false;
    m_noticeDue = false;
    m_noticeGiven = false;
}

bool PointerAdapter::takeNoPressureNotice()
{
    if (!m_noticeDue || m_penDown)
        return false;
    m_noticeDue = false;
    m_noticeGiven = true;
    return true;
}
