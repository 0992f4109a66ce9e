// The painter window driven offscreen with real mouse, tablet and key
// events: pen pressure, mouse strokes, a pen's mouse echo, the keyboard's
// tools, the proportion kept on resize, undo and redo, the tracing menu.
#include "tst_painter_fixture.h"

#include "painter/PainterToolBar.h"
#include "painter/ToolIcons.h"
#include "painter/TracingMenu.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

// The paint box's repainted region.
class PaintSpy : public QObject
{
public:
    QRegion painted;
    qint64 area() const
    {
        qint64 a = 0;
        for (const QRect &r : painted)
            a += qint64(r.width()) * r.height();
        return a;
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

class TestPainterWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<PainterWindow> m_p;

    // With the tool of `key`, drags from (100, 100) out to (600, 500) and back
    // to (160, 140); `spy` holds what the move back repainted.
    void dragOutAndBack(int key, PaintSpy &spy)
    {
        QTest::keyClick(m_p->window.get(), Qt::Key(key));
        (void)m_p->onScreen();
        m_p->box().installEventFilter(&spy);
        QTest::mousePress(&m_p->box(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(&m_p->box(), QPoint(600, 500));
        (void)m_p->onScreen();
        spy.painted = QRegion();
        QTest::mouseMove(&m_p->box(), QPoint(160, 140));
    }

private Q_SLOTS:
    void init()
    {
        m_p = std::make_unique<PainterWindow>();
        QVERIFY(m_p->open());
        QCOMPARE(m_p->window->windowTitle(), QStringLiteral("Рисунок"));
    }
    void cleanup() { m_p.reset(); }

    // The pencil under a pen: thin and light where the pen barely touches,
    // wider and darker as it presses harder. Each segment takes the pressure
    // of the sample it ends on; the stroke's 40 samples are 22.5 canvas
    // pixels apart, so column 111 lies on the first segment (pressure
    // 0.025), 133 on the second (0.05), 400 on the 14th (0.35), 950 near the
    // end (0.95). Opacity saturates early, width keeps growing.
    void penStrokeWidensAndDarkensWithPressure()
    {
        const auto pen = makePen(true);
        m_p->penStroke(pen.get(), {100, 400}, {1000, 400}, 0.0, 1.0);
        const PainterWindow::Crossing light = m_p->crossing(111, 400);
        const PainterWindow::Crossing darker = m_p->crossing(133, 400);
        const PainterWindow::Crossing middle = m_p->crossing(400, 400);
        const PainterWindow::Crossing heavy = m_p->crossing(950, 400);
        const QString seen = QStringLiteral("%1/%2 %3/%4 %5/%6 %7/%8")
                                 .arg(light.thickness).arg(light.darkest).arg(darker.thickness).arg(darker.darkest)
                                 .arg(middle.thickness).arg(middle.darkest).arg(heavy.thickness).arg(heavy.darkest);
        QVERIFY2(light.thickness >= 1 && light.thickness <= darker.thickness
                     && darker.thickness + 4 < middle.thickness && middle.thickness + 8 < heavy.thickness,
                 qPrintable(seen));
        QVERIFY2(heavy.thickness >= 25, qPrintable(seen));
        QVERIFY2(light.darkest > 120 && light.darkest > darker.darkest && darker.darkest > heavy.darkest,
                 qPrintable(seen));
        QCOMPARE(heavy.darkest, 0);
        QVERIFY(m_p->dialogs.messages.isEmpty());
    }

    // Without a pen the pencil of size 5 draws an opaque line 5 pixels wide.
    void mouseStrokeHasTheFullWidth()
    {
        m_p->mouseDrag({100, 300}, {1000, 300});
        for (int x : {200, 550, 900}) {
            const PainterWindow::Crossing c = m_p->crossing(x, 300);
            QVERIFY2(c.thickness >= 5 && c.thickness <= 7, qPrintable(QString::number(c.thickness)));
            QCOMPARE(c.darkest, 0);
        }
        QVERIFY(m_p->engine().pictureModified());
        QVERIFY(m_p->window->Panel1().ToolButtonSave->isEnabled());
    }

    // The mouse events a system makes from the pen are not drawn a second
    // time, and a held pen turned into a right click opens no menu.
    void penEchoIsHandledOnce()
    {
        const auto pen = makePen(true);
        m_p->penStroke(pen.get(), {100, 200}, {300, 200}, 1.0, 1.0);
        m_p->penAsMouse(QEvent::MouseButtonPress, pen.get(), {100, 600}, Qt::LeftButton);
        m_p->penAsMouse(QEvent::MouseMove, pen.get(), {800, 600}, Qt::LeftButton);
        m_p->penAsMouse(QEvent::MouseButtonRelease, pen.get(), {800, 600}, Qt::LeftButton);
        QCOMPARE(m_p->crossing(450, 600).thickness, 0);
        m_p->penAsMouse(QEvent::MouseButtonPress, pen.get(), {500, 500}, Qt::RightButton);
        m_p->penAsMouse(QEvent::MouseButtonRelease, pen.get(), {500, 500}, Qt::RightButton);
        QVERIFY(!m_p->window->PopupMenuRightPict().isVisible());
        QVERIFY(m_p->crossing(200, 200).darkest == 0);
    }

    // A mouse button pressed while the pen draws is not seen, and neither is
    // its release once the pen is up: one stroke, one undo snapshot.
    void mouseReleaseWithoutItsPressIsDropped()
    {
        const auto pen = makePen(true);
        const quint16 before = m_p->engine().undoRing().count();
        m_p->tablet(QEvent::TabletPress, pen.get(), {100, 300}, 1.0);
        m_p->penAsMouse(QEvent::MouseButtonPress, nullptr, {500, 600}, Qt::LeftButton);
        m_p->tablet(QEvent::TabletMove, pen.get(), {400, 300}, 1.0);
        m_p->tablet(QEvent::TabletRelease, pen.get(), {400, 300}, 1.0);
        m_p->penAsMouse(QEvent::MouseMove, nullptr, {900, 600}, Qt::LeftButton);
        m_p->penAsMouse(QEvent::MouseButtonRelease, nullptr, {900, 600}, Qt::LeftButton);
        QCOMPARE(m_p->engine().undoRing().count(), quint16(before + 1));
        QCOMPARE(m_p->crossing(700, 600).thickness, 0);
        QCOMPARE(m_p->crossing(250, 300).darkest, 0);
        // The mouse on its own is heard again.
        m_p->mouseDrag({100, 700}, {900, 700});
        QCOMPARE(m_p->engine().undoRing().count(), quint16(before + 2));
        QCOMPARE(m_p->crossing(500, 700).darkest, 0);
    }

    // A pen whose device reports no pressure draws as the mouse does, and the
    // user hears of it once.
    void penWithoutPressureDrawsAsMouse()
    {
        const auto pen = makePen(false);
        m_p->penStroke(pen.get(), {100, 300}, {1000, 300}, 0.1, 0.1);
        m_p->penStroke(pen.get(), {100, 500}, {1000, 500}, 0.1, 0.1);
        QCOMPARE(m_p->dialogs.messages, QStringList{QStringLiteral("Давление не сообщается.")});
        const PainterWindow::Crossing c = m_p->crossing(550, 500);
        QVERIFY2(c.thickness >= 5 && c.thickness <= 7, qPrintable(QString::number(c.thickness)));
        QCOMPARE(c.darkest, 0);
    }

    // While the painter is shown Qt keeps every pointer sample apart; once
    // it closes, the program's own setting is back, even after a second
    // show of the open window.
    void everySampleArrivesWhileShown()
    {
        m_p->window->close();
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
        QVERIFY(m_p->open());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
        QShowEvent again;
        QApplication::sendEvent(m_p->window.get(), &again);
        QTest::keyClick(m_p->window.get(), Qt::Key_Escape);
        QVERIFY(!m_p->window->isVisible());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
    }

    // A key chooses the tool, its group button and its own size; the caption
    // names a tool only when it is chosen from a menu.
    void keysChooseTools_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("chooses");
        QTest::addColumn<QString>("group");
        const auto row = [](const char *name, Qt::Key key, Qt::KeyboardModifiers mods, ToolId tool, bool chooses,
                            const char *group) {
            QTest::newRow(name) << int(key) << int(mods) << toolNumber(tool) << chooses << QString::fromLatin1(group);
        };
        row("1 pencil", Qt::Key_1, {}, ToolId::Pencil, true, "ToolButtonPensils");
        row("2 eraser", Qt::Key_2, {}, ToolId::Eraser, true, "ToolButtonPensils");
        row("3 arrows", Qt::Key_3, {}, ToolId::Arrows, true, "ToolButtonPensils");
        row("4 box", Qt::Key_4, {}, ToolId::BoxSelect, true, "ToolButtonSelect");
        row("5 oval", Qt::Key_5, {}, ToolId::OvalSelect, true, "ToolButtonSelect");
        row("6 fill", Qt::Key_6, {}, ToolId::Fill, true, "ToolButtonFills");
        row("7 contour", Qt::Key_7, {}, ToolId::Contour, true, "ToolButtonFills");
        row("8 replace", Qt::Key_8, {}, ToolId::ColourReplace, true, "ToolButtonFills");
        row("0 hand", Qt::Key_0, {}, ToolId::Hand, true, "ToolButtonHand");
        row("shift+1 pen", Qt::Key_Exclam, Qt::ShiftModifier, ToolId::Pen, true, "ToolButtonPensils");
        row("shift+2 ruling pen", Qt::Key_At, Qt::ShiftModifier, ToolId::RulingPen, true, "ToolButtonPensils");
        row("shift+2 (\" layout)", Qt::Key_QuoteDbl, Qt::ShiftModifier, ToolId::RulingPen, true, "ToolButtonPensils");
        row("shift+3 nothing", Qt::Key_NumberSign, Qt::ShiftModifier, ToolId::Pencil, false, "ToolButtonPensils");
        row("ctrl+2 nothing", Qt::Key_2, Qt::ControlModifier, ToolId::Pencil, false, "ToolButtonPensils");
    }
    void keysChooseTools()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, tool);
        QFETCH(bool, chooses);
        QFETCH(QString, group);
        // Each tool keeps its own size: the track bar shows the chosen tool's.
        m_p->engine().toolSettings().setToolSize(ToolId(tool), 11);
        QTest::keyClick(m_p->window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(toolNumber(m_p->engine().toolSettings().currentTool()), tool);
        QCOMPARE(m_p->window->windowTitle(), QStringLiteral("Рисунок"));
        auto *button = m_p->window->findChild<QToolButton *>(group);
        QVERIFY(button->isChecked());
        QCOMPARE(toolNumber(PainterToolBar::toolOf(button)), tool);
        if (QAction *item = m_p->window->Panel1().menuItem(ToolId(tool)))
            QCOMPARE(button->icon().cacheKey(), item->icon().cacheKey());
        QCOMPARE(m_p->window->Panel1().TrackBarSize->value(), chooses ? 11 : 5);
    }

    // 9 arms the picker: one click takes one colour and gives the tool back.
    void nineArmsThePicker()
    {
        QImage red(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
        red.fill(qRgb(200, 0, 0));
        QVERIFY(m_p->open(red));
        QTest::keyClick(m_p->window.get(), Qt::Key_2);
        QTest::keyClick(m_p->window.get(), Qt::Key_9);
        QVERIFY(m_p->window->Panel1().ToolButtonColorPicker->isChecked());
        QTest::mouseClick(&m_p->box(), Qt::LeftButton, {}, m_p->at({300, 300}));
        QCOMPARE(m_p->engine().toolSettings().penColor(), qRgb(200, 0, 0));
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Eraser);
        QVERIFY(!m_p->window->Panel1().ToolButtonColorPicker->isChecked());
        QVERIFY(m_p->window->Panel1().ToolButtonPensils->isChecked());
        QCOMPARE(m_p->window->palette().plPenColor()->property("colour").value<QColor>(), QColor(200, 0, 0));
    }

    void keepsItsProportionOnResize_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::newRow("narrow and flat") << QSize(700, 300);
        QTest::newRow("wide and flat") << QSize(1500, 500);
        QTest::newRow("tall") << QSize(1200, 1400);
    }
    void keepsItsProportionOnResize()
    {
        QFETCH(QSize, asked);
        m_p->window->resize(asked);
        QTRY_VERIFY(m_p->window->width() >= TFormPaint::MinWidth);
        QCOMPARE(m_p->window->width(), std::max(asked.width(), TFormPaint::MinWidth));
        const QSize box = m_p->box().size();
        QCOMPARE(box.width(), m_p->window->width());
        QVERIFY2(std::abs(box.width() / TFormPaint::CanvasProportion - box.height()) <= 1.0,
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        // The engine maps the paint box onto the whole canvas.
        QCOMPARE(m_p->engine().view().paintBoxSize(), box);
    }

    void undoAndRedoThroughTheShortcuts()
    {
        m_p->mouseDrag({100, 200}, {1000, 200});
        m_p->mouseDrag({100, 500}, {1000, 500});
        QTest::keyClick(m_p->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_p->crossing(500, 200).darkest, 0);
        QCOMPARE(m_p->crossing(500, 500).thickness, 0);
        QTest::keyClick(m_p->window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_p->crossing(500, 500).darkest, 0);
        QTest::keyClick(m_p->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(m_p->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_p->crossing(500, 200).thickness, 0);
        QCOMPARE(m_p->crossing(500, 500).thickness, 0);
    }

    // The screen shows what the engine composed: each repaint of the
    // changed rectangle alone leaves the paint box equal to the view image.
    void screenShowsTheView()
    {
        (void)m_p->onScreen();
        m_p->mouseDrag({100, 300}, {1000, 300});
        const auto pen = makePen(true);
        m_p->penStroke(pen.get(), {100, 600}, {900, 400}, 0.2, 0.9);
        QCOMPARE(m_p->onScreen(), m_p->engine().viewImage().convertToFormat(QImage::Format_RGB32));
    }

    // A rubber band that shrinks: the paint box is repainted where its
    // outline was and is, not as a whole, and no trace of the old outline
    // stays on the screen.
    void outlineRepaintsWhereItWasAndIs_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("box") << int(Qt::Key_4);
        QTest::newRow("oval") << int(Qt::Key_5);
    }
    void outlineRepaintsWhereItWasAndIs()
    {
        QFETCH(int, key);
        PaintSpy spy;
        dragOutAndBack(key, spy);
        QImage screen = m_p->onScreen();
        const QRect box = m_p->box().rect();
        QVERIFY2(spy.area() < box.width() * box.height() / 4, qPrintable(QString::number(spy.area())));
        QVERIFY(spy.painted.contains(QPoint(599, 300)) && spy.painted.contains(QPoint(350, 499)));
        QTest::mouseRelease(&m_p->box(), Qt::LeftButton, {}, QPoint(160, 140));
        screen = m_p->onScreen();
        const QImage view = m_p->engine().viewImage().convertToFormat(QImage::Format_RGB32);
        const QRect outline(QPoint(97, 97), QPoint(163, 143));
        for (int y = 0; y < box.height(); y += 3)
            for (int x = 0; x < box.width(); x += 3)
                if (!outline.contains(x, y) && screen.pixel(x, y) != view.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("stale pixel at %1, %2").arg(x).arg(y)));
        QVERIFY(screen.pixel(100, 120) != view.pixel(100, 120)); // the outline is shown (left edge)
    }

    // The arrow's preview likewise: where it was and is, and gone from the
    // screen once the arrow is drawn.
    void arrowPreviewRepaintsWhereItWasAndIs()
    {
        PaintSpy spy;
        dragOutAndBack(Qt::Key_3, spy);
        (void)m_p->onScreen();
        const QRect box = m_p->box().rect();
        QVERIFY2(spy.area() < box.width() * box.height() / 3, qPrintable(QString::number(spy.area())));
        QVERIFY(spy.painted.contains(QPoint(600, 500)) && spy.painted.contains(QPoint(350, 300)));
        QTest::mouseRelease(&m_p->box(), Qt::LeftButton, {}, QPoint(160, 140));
        QCOMPARE(m_p->onScreen(), m_p->engine().viewImage().convertToFormat(QImage::Format_RGB32));
    }

    void tracingMenuMarksTheMode()
    {
        TracingMenu &menu = *m_p->window->Panel1().tracing;
        const auto marked = [&] {
            QList<int> tags;
            for (int tag = 1; tag <= TracingMenu::MergeTag; ++tag)
                if (!menu.item(tag)->icon().isNull())
                    tags << tag;
            return tags;
        };
        QCOMPARE(marked(), (QList<int>{1, 5}));
        menu.item(3)->trigger();
        QCOMPARE(m_p->engine().tracingMode(), TracingMode::TracingPaper);
        QCOMPARE(marked(), (QList<int>{3, 5}));
        QCOMPARE(menu.item(3)->text(), QStringLiteral("режим кальки"));
        m_p->mouseDrag({100, 300}, {1000, 300}); // on the second layer
        QCOMPARE(m_p->crossing(500, 300).thickness, 0);
        menu.item(TracingMenu::MergeTag)->trigger();
        QCOMPARE(m_p->engine().tracingMode(), TracingMode::FirstLayerOnly);
        QCOMPARE(marked(), (QList<int>{1, 5}));
        QVERIFY(m_p->crossing(500, 300).thickness >= 5); // merged into the first layer
    }

    // The tool menus: the caption names the tool, the group button shows it,
    // the track bars move to its own size.
    void menuChoiceNamesTheTool()
    {
        m_p->engine().toolSettings().setToolSize(ToolId::Eraser, 17);
        m_p->window->Panel1().menuItem(ToolId::Eraser)->trigger();
        QCOMPARE(m_p->window->windowTitle(), QStringLiteral("ластик"));
        QCOMPARE(m_p->window->Panel1().TrackBarSize->value(), 17);
        QVERIFY(m_p->window->Panel1().menuItem(ToolId::Eraser)->isChecked());
        m_p->window->Panel1().TrackBarSize->setValue(9);
        QCOMPARE(m_p->engine().toolSettings().toolSize(ToolId::Eraser), 9);
        QCOMPARE(m_p->engine().toolSettings().toolSize(ToolId::Pencil), 5);
        QTest::keyClick(m_p->window.get(), Qt::Key_1);
        QCOMPARE(m_p->window->Panel1().TrackBarSize->value(), 5);
        // The group button keeps the sub-tool chosen last.
        m_p->window->Panel1().menuItem(ToolId::Eraser)->trigger();
        QTest::keyClick(m_p->window.get(), Qt::Key_0);
        QTest::mouseClick(m_p->window->Panel1().ToolButtonPensils, Qt::LeftButton, {}, QPoint(8, 16));
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Eraser);
        // Neither a key nor a button renames the window; the next menu choice does.
        QTest::mouseClick(m_p->window->Panel1().ToolButtonHand, Qt::LeftButton, {}, QPoint(8, 16));
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Hand);
        QTest::keyClick(m_p->window.get(), Qt::Key_6);
        QCOMPARE(m_p->engine().toolSettings().currentTool(), ToolId::Fill);
        QCOMPARE(m_p->window->windowTitle(), QStringLiteral("ластик"));
        m_p->window->Panel1().menuItem(ToolId::Pencil)->trigger();
        QCOMPARE(m_p->window->windowTitle(), QStringLiteral("карандаш"));
    }

    // The painter's frame is moved into the screen's available area: up and
    // left as far as needed, never past the area's top left corner.
    void placedWithinTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside") << QRect(50, 60, 1111, 870) << QPoint(50, 60);
        QTest::newRow("below the bottom") << QRect(80, 220, 1111, 870) << QPoint(80, 130);
        QTest::newRow("past the right") << QRect(400, 10, 1111, 870) << QPoint(169, 10);
        QTest::newRow("above and left") << QRect(-30, -40, 1111, 870) << QPoint(0, 0);
        QTest::newRow("taller than the area") << QRect(80, 300, 1111, 1200) << QPoint(80, 0);
    }
    void placedWithinTheAvailableArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, placed);
        QCOMPARE(TFormPaint::placedWithin(frame, QRect(0, 0, 1280, 1000)), placed);
    }

    // The colour dialog opens on the stored "ColorPen" colour, not on the
    // swatch clicked, and keeps the colour confirmed in it for the next time.
    void colourDialogOpensOnItsOwnColour()
    {
        const QColor stored(0x12, 0x34, 0x56);
        m_p->settings.dialogColor = stored;
        m_p->settings.brushColor = QColor(0xcc, 0xcc, 0xcc);
        QVERIFY(m_p->open());
        QVERIFY(QColor::fromRgb(m_p->engine().toolSettings().penColor()) != stored);
        const QColor chosen(0xaa, 0x22, 0x11);
        m_p->chosenColours = {chosen};
        QTest::mouseClick(m_p->window->palette().plBrushColor(), Qt::LeftButton, {}, QPoint(20, 6));
        QCOMPARE(m_p->offeredColours, (QList<QColor>{stored}));
        QCOMPARE(QColor::fromRgb(m_p->engine().toolSettings().brushColor()), chosen);
        QTest::mouseClick(m_p->window->palette().plPenColor(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(m_p->offeredColours, (QList<QColor>{stored, chosen}));
        QVERIFY(m_p->window->close());
        QCOMPARE(m_p->settings.dialogColor, chosen);
    }

    // A close lets go of the selection even while the save question keeps
    // the painter open.
    void closingClearsTheSelection()
    {
        QTest::keyClick(m_p->window.get(), Qt::Key_4);
        m_p->mouseDrag({100, 100}, {500, 400});
        QCOMPARE(m_p->engine().selection().shape(), SelectionShape::Box);
        QVERIFY(!m_p->window->close());
        QVERIFY(m_p->window->saveDialog());
        QCOMPARE(m_p->engine().selection().shape(), SelectionShape::None);
    }

    // A failed press names what failed before the error's text.
    void failedPressNamesTheOperation_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("fill") << toolNumber(ToolId::Fill) << false << QStringLiteral("Что-то не так при заливке ");
        QTest::newRow("contour") << toolNumber(ToolId::Contour) << false
                                 << QStringLiteral("Что-то не так при контуре ");
        QTest::newRow("colour replacement")
            << toolNumber(ToolId::ColourReplace) << false << QStringLiteral("Сбой при замене цвета \r");
        QTest::newRow("pencil") << toolNumber(ToolId::Pencil) << false << QStringLiteral("Сбой при нажатии ");
        QTest::newRow("picker over the fill")
            << toolNumber(ToolId::Fill) << true << QStringLiteral("Сбой при нажатии ");
    }
    void failedPressNamesTheOperation()
    {
        QFETCH(int, tool);
        QFETCH(bool, picker);
        QFETCH(QString, prefix);
        QCOMPARE(PaintBox::pressFailurePrefix(ToolId(tool), picker), prefix);
    }
};

QTEST_MAIN(TestPainterWindow)
#include "tst_painterwindow.moc"
