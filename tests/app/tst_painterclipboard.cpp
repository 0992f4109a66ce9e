// The painter's clipboard through the system clipboard: a selection copied
// and pasted back, a picture another program put there, cut and Delete.
#include "tst_painter_fixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

namespace {

// Each test gets a fresh painter window opened on the four-block picture, with the system
// clipboard emptied first. The test then presses keys and drags on the window, and checks the
// result in two places: the image on the system clipboard and the pixels of the engine's first
// layer. Keys are sent to the window, so its shortcuts do the work; 4 picks the box selection, and
// Ctrl with C, V or X copies, pastes or cuts.
const QRgb Red = qRgb(220, 0, 0), Green = qRgb(0, 180, 0), Blue = qRgb(0, 0, 230), Black = qRgb(0, 0, 0);

// Four 40-pixel blocks, red green / blue black, at (200, 200).
QImage blocks()
{
    // The whole canvas starts white, so any pixel outside the blocks reads as white paper.
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.fillRect(200, 200, 40, 40, QColor(Red));
    p.fillRect(240, 200, 40, 40, QColor(Green));
    p.fillRect(200, 240, 40, 40, QColor(Blue));
    p.fillRect(240, 240, 40, 40, QColor(Black));
    return im;
}

} // namespace

class TestPainterClipboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<PainterWindow> m_p;

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QTest::keyClick(m_p->window.get(), k, mods);
    }

    // The canvas point where pixel `u` of the pasted picture landed.
    QPoint landed(QPointF u, const QImage &pasted, const Ltrb &r) const
    {
        // Maps the centre of pasted pixel `u` into the placed rectangle, scaled by rectangle size
        // over image size. For example, with left 500, right 600 and width 100, u.x 30 gives 500 +
        // 30.5 = 530.5, truncated to 530.
        return QPoint(int(r.left + (u.x() + 0.5) * (r.right - r.left) / pasted.width()),
                      int(r.top + (u.y() + 0.5) * (r.bottom - r.top) / pasted.height()));
    }

private Q_SLOTS:
    void init()
    {
        // A new window per test keeps selection, paste and undo state from leaking between tests.
        m_p = std::make_unique<PainterWindow>();
        QVERIFY(m_p->open(blocks()));
        // Without this, an image left by an earlier test could paste, and the cut test's first
        // check needs a null image.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { m_p.reset(); }

    void copyThenPasteRoundTrips()
    {
        key(Qt::Key_4);
        // Canvas 190..290 takes in the 200..280 blocks with a 10-pixel white margin, so in the
        // copy each block's centre sits near 30 or 70.
        m_p->mouseDrag({190, 190}, {290, 290});
        key(Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        // Two pixels of slack allow for rounding in the canvas-to-box mapping of the drag ends.
        QVERIFY2(std::abs(copied.width() - 100) <= 2 && std::abs(copied.height() - 100) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(copied.width()).arg(copied.height())));
        QCOMPARE(copied.pixel(30, 30), Red);
        QCOMPARE(copied.pixel(70, 30), Green);
        QCOMPARE(copied.pixel(30, 70), Blue);
        QCOMPARE(copied.pixel(70, 70), Black);

        // Pasted, moved by dragging its frame, placed with Enter.
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(m_p->engine().selection().pasting());
        // Starting a paste switches to the hand tool, so the next drag moves the pasted frame
        // instead of drawing.
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Hand);
        // Ten moves of 50 by 30 box pixels drag the frame right and down; the left edge past 450
        // shows it followed.
        QTest::mousePress(&m_p->box(), Qt::LeftButton, {}, QPoint(20, 20));
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&m_p->box(), QPoint(20 + 50 * i, 20 + 30 * i));
        QTest::mouseRelease(&m_p->box(), Qt::LeftButton, {}, QPoint(520, 320));
        const Ltrb where = m_p->engine().selection().canvasRect();
        QVERIFY(where.left > 450);
        key(Qt::Key_Return);
        QVERIFY(!m_p->engine().selection().pasting());
        const PainterLayer &first = m_p->engine().firstLayer();
        const auto at = [&](QPointF u) {
            const QPoint c = landed(u, copied, where);
            // Forcing the alpha byte to opaque makes the comparison depend on colour alone.
            return QRgb(first.pixel(c.x(), c.y()) | 0xFF000000u);
        };
        QCOMPARE(at({30, 30}), Red);
        QCOMPARE(at({70, 30}), Green);
        QCOMPARE(at({30, 70}), Blue);
        QCOMPARE(at({70, 70}), Black);
        // Copying leaves the source block in place.
        QCOMPARE(first.pixel(220, 220), quint32(Red)); // the original stays
    }

    // Another program's picture, offered only as PNG bytes.
    void pictureFromAnotherProgramPastes()
    {
        QImage green(200, 100, QImage::Format_RGB32);
        green.fill(Green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(green.save(&buffer, "PNG"));
        // Only the image/png format is offered, so pasting has to decode the PNG bytes itself; the
        // clipboard takes ownership of `data`.
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), png);
        QGuiApplication::clipboard()->setMimeData(data);

        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(m_p->engine().selection().pasting());
        key(Qt::Key_Enter);
        const PainterLayer &first = m_p->engine().firstLayer();
        // The 200 by 100 picture lands at the canvas's top left: it covers (100, 50) but not (400,
        // 50).
        QCOMPARE(first.pixel(100, 50), quint32(Green));
        QCOMPARE(first.pixel(400, 50), PixelOps::OpaqueWhite);
    }

    void textOnTheClipboardPastesNothing()
    {
        // Text is not an image, so no paste starts and the default pencil stays chosen.
        QGuiApplication::clipboard()->setText(QStringLiteral("не картинка"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!m_p->engine().selection().pasting());
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Pencil);
    }

    // A pen's double tap places a pasted picture as a double click does; two
    // taps far apart in time do not.
    void penDoubleTapPlacesThePicture_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("placed");
        QTest::newRow("double tap") << 100 << true;
        QTest::newRow("two slow taps") << 5000 << false;
    }
    void penDoubleTapPlacesThePicture()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, placed);
        QImage green(200, 100, QImage::Format_RGB32);
        green.fill(Green);
        QGuiApplication::clipboard()->setImage(green);
        key(Qt::Key_V, Qt::ControlModifier);
        const auto pen = makePen(true);
        // Each call moves the tablet clock by its last argument. The second press comes 100 ms
        // after the first release, or 5000 ms in the slow row.
        m_p->tablet(QEvent::TabletPress, pen.get(), {600, 600}, 0.5);
        m_p->tablet(QEvent::TabletRelease, pen.get(), {600, 600}, 0.5, 50);
        m_p->tablet(QEvent::TabletPress, pen.get(), {600, 600}, 0.5, quint64(gapMs));
        m_p->tablet(QEvent::TabletRelease, pen.get(), {600, 600}, 0.5, 50);
        QCOMPARE(m_p->engine().selection().pasting(), !placed);
        QCOMPARE(m_p->engine().firstLayer().pixel(100, 50), placed ? quint32(Green) : PixelOps::OpaqueWhite);
    }

    // Delete drops a picture being placed instead of clearing under it.
    void deleteDropsAPastedPicture()
    {
        QImage green(200, 100, QImage::Format_RGB32);
        green.fill(Green);
        QGuiApplication::clipboard()->setImage(green);
        key(Qt::Key_V, Qt::ControlModifier);
        // Delete while placing drops the paste.
        key(Qt::Key_Delete);
        QVERIFY(!m_p->engine().selection().pasting());
        QCOMPARE(m_p->engine().firstLayer().pixel(100, 50), PixelOps::OpaqueWhite);
        // The block under the dropped picture is not cleared.
        QCOMPARE(m_p->engine().firstLayer().pixel(220, 220), quint32(Red));
    }

    // Cut with nothing selected takes nothing away; with a selection it
    // whitens the selection and puts it on the clipboard.
    void cutTakesOnlyTheSelection()
    {
        // No selection yet: nothing is whitened and the clipboard image stays null.
        key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_p->engine().firstLayer().pixel(220, 220), quint32(Red));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        key(Qt::Key_4);
        m_p->mouseDrag({190, 190}, {290, 290});
        key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_p->engine().firstLayer().pixel(220, 220), PixelOps::OpaqueWhite);
        QCOMPARE(QGuiApplication::clipboard()->image().pixel(30, 30), Red);
        // Undo brings the cut area back.
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_p->engine().firstLayer().pixel(220, 220), quint32(Red));
    }
};

// Creates the application object and runs every private slot, with init and cleanup around each
// one.
QTEST_MAIN(TestPainterClipboard)
#include "tst_painterclipboard.moc"
