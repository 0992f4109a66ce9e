// Printed sheets as a PDF file, read back with poppler's tools: one page per
// storyboard page over two scenes, the frame text and the footer as text.
#include "OutputFixture.h"

#include "output/PdfSheets.h"
#include "output/ScenePlan.h"
#include "output/SheetPrinting.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace OutputFixture;

namespace {
// Starts the tool and waits up to 60 seconds for it. A timeout, a failed start or a nonzero exit
// code all give an empty string, so the text checks that follow fail and print nothing.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

class TestPdfSheets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first scene has one frame, which fits on one page. The second has ten frames at three to
    // a row, which makes four rows and so two pages. That gives three pages in one file.
    void twoScenesAsOnePdf()
    {
        // A missing poppler install fails the test instead of skipping it, so a run without the
        // tools cannot pass unnoticed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("poppler-utils (pdftotext, pdfinfo) is not installed");
        QTemporaryDir dir;
        QDir project(dir.filePath(QStringLiteral("p")));
        ProjectTree tree;
        QVector<Frame> many;
        for (int i = 0; i < 10; ++i)
            many.append({QStringLiteral("Кадр %1").arg(i + 1), QStringLiteral("1,00"), i % 3});
        makeProject(project,
                    {{QStringLiteral("Утро"), {{QStringLiteral("Иван входит в избу"), QStringLiteral("2,05"), 0}}},
                     {QStringLiteral("Вечер"), many}},
                    tree);
        const ScenePlan plan = ScenePlan::read(allScenes(project, tree));
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        PdfSheets sheets(pdf, PrintMargins{}, QStringLiteral("Раскадровка"));
        RecordingProgress progress;
        // Every page of every scene goes to the same PdfSheets object, which is why all three
        // pages end up in one file.
        const ExportOutcome outcome = printSheets(plan, OutputStyle{}, project.path(), 1, sheets, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        QCOMPARE(outcome.written, qint64(3)); // 1 page + 2 pages
        // pdfinfo and pdftotext read the file only after commit. The next test shows that
        // discarding instead leaves no file at all.
        sheets.commit();

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // The pattern needs whitespace, then exactly 3, then a newline, so a count such as 30 does
        // not match.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                               QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Иван входит в избу")), qPrintable(text));
        // The footer holds the part, episode and scene title, then the page number. Page numbers
        // keep counting across scenes, so "Вечер" starts at стр.2 after the single page of "Утро".
        QVERIFY(text.contains(QStringLiteral("Часть1 Эпизод1 Утро стр.1")));
        QVERIFY(text.contains(QStringLiteral("Часть1 Эпизод1 Вечер стр.2")));
        QVERIFY(text.contains(QStringLiteral("2,05")));
    }

    // Discarding happens inside its own scope, so the sheets object is destroyed before the checks
    // run. After that, neither the PDF nor any hidden leftover may remain in the folder.
    void nothingPrintedLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
        {
            PdfSheets sheets(pdf, PrintMargins{}, QString());
            sheets.discard();
        }
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // 2 mm at 600 dpi is 2 / 25.4 × 600 = 47.244 pixels, and scaled by 100 and rounded that is
    // 4724. Both the left and the right edge move in by that much.
    void marginsBecomeDevicePixels()
    {
        // 200 hundredths of a millimetre at 600 dpi: 2 mm = 47.24 pixels.
        const PrintMargins margins;
        const QRectF sheet = margins.sheetRect(QSizeF(7016, 4961), 600);
        QCOMPARE(qRound(sheet.left() * 100), 4724);
        QCOMPARE(qRound((7016 - sheet.right()) * 100), 4724);
        // Millimetres become hundredths: 15.5 mm gives 1550 and 100 mm gives 10000.
        const PrintMargins back = PrintMargins::fromMillimetres(QMarginsF(2, 15.5, 0, 100));
        QCOMPARE(back.left, 200);
        QCOMPARE(back.top, 1550);
        QCOMPARE(back.bottom, 10000);
        // Margins that leave nothing: the whole paper.
        PrintMargins huge;
        // Left plus right is 400 mm, which is wider than the paper. Instead of an empty or
        // negative rectangle, the whole sheet comes back.
        huge.left = huge.right = 20000;
        QCOMPARE(huge.sheetRect(QSizeF(3508, 2480), 300), QRectF(0, 0, 3508, 2480));
    }
};

QTEST_MAIN(TestPdfSheets)
#include "tst_pdfsheets.moc"
