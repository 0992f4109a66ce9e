// The output entries of "Файл" on the main window over a copy of the demo
// project: frame and page sequences into a folder, printing to a PDF file,
// a stop by a click on the message panel, the scope message, page margins.
#include "tst_frameeditor_fixture.h"

#include "model/ProjectTree.h"
#include "output/OutputCommands.h"
#include "output/TFormExportPages.h"
#include "settings/Settings.h"
#include "widgets/MessagePanel.h"
#include "shell/SettingsBinding.h"

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QSpinBox>

class TestOutputCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_editor;
    QString m_folder;

    OutputCommands &output() const { return m_editor->window->outputCommands(); }
    QAction *action(const char *name) const { return m_editor->window->findChild<QAction *>(QLatin1String(name)); }

    // The scope dialog answers with `scope` and `firstPage`; the folder dialog with m_folder.
    void answer(int scope, int firstPage = 1)
    {
        output().showScope = [scope, firstPage](TFormExportPages &dialog) {
            dialog.ComboBoxExportPref().setCurrentIndex(scope);
            dialog.SpinEditFirstPage().setValue(firstPage);
        };
        output().chooseFolder = [this] { return m_folder; };
    }

    QStringList files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private Q_SLOTS:
    void init()
    {
        m_editor = std::make_unique<EditorWindow>();
        QVERIFY(m_editor->open());
        m_folder = m_editor->dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup() { m_editor.reset(); }

    void frameSequenceOfTheActiveScene()
    {
        answer(3);
        action("MenuItem26")->trigger();
        QCOMPARE(m_editor->shown(), QString());
        // Сцена1 утро at 24 fps: 72 + 60 + 42 + 20 + 48 images and one for each of 4 empty cells.
        const QStringList written = files();
        QCOMPARE(written.size(), 246);
        QCOMPARE(written.first(), QStringLiteral("film_00001.png"));
        QCOMPARE(QImageReader(m_folder + QStringLiteral("/film_00246.png")).size(), QSize(1169, 826));
        QCOMPARE(m_editor->window->windowTitle(), QStringLiteral("Закончил экспорт в секвенцию кадров."));
        QVERIFY(!m_editor->window->PanelMessage().isVisible());
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
        QVERIFY(m_editor->window->progressBar().isVisible());
    }

    void pageSequenceNumberedFromTheChosenPage()
    {
        answer(0, 7);
        m_editor->window->settings().settings().picturesAsPng = false;
        action("MenuItemPageExport")->trigger();
        QCOMPARE(m_editor->shown(), QString());
        QCOMPARE(files(), QStringList({QStringLiteral("film_00007.bmp"), QStringLiteral("film_00008.bmp"),
                                       QStringLiteral("film_00009.bmp")}));
        QCOMPARE(QImageReader(m_folder + QStringLiteral("/film_00008.bmp")).size(), QSize(3508, 2480));
    }

    void clickOnTheMessagePanelStops()
    {
        answer(0);
        // The panel is shown when the run begins; a click on it is the user's stop.
        QTimer::singleShot(0, m_editor->window.get(), [this] {
            QVERIFY(m_editor->window->PanelMessage().isVisible());
            QVERIFY(!m_editor->window->mainMenu().menuFile->isEnabled());
            m_editor->window->PanelMessage().StaticTextMessageClick();
        });
        action("MenuItem26")->trigger();
        QCOMPARE(m_editor->dialogs.messages, QStringList{QStringLiteral("Экспорт - остановлен.")});
        QVERIFY(m_editor->window->windowTitle() != QStringLiteral("Закончил экспорт в секвенцию кадров."));
        const QStringList written = files();
        QVERIFY(written.size() < 611);
        for (const QString &name : written)
            QCOMPARE(QImageReader(m_folder + u'/' + name).read().size(), QSize(1169, 826));
        QVERIFY(!m_editor->window->PanelMessage().isVisible());
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
    }

    void printToPdf()
    {
        answer(0, 5);
        const QString pdf = m_editor->dir.filePath(QStringLiteral("print.pdf"));
        output().choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        action("actPrintPages")->trigger();
        QCOMPARE(m_editor->shown(), QString());
        QVERIFY(m_editor->window->windowTitle().endsWith(QStringLiteral(" - закончил работу")));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Рассвет над рекой.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Часть1 Эпизод2 Вечер Сцена1 вечер стр.1")));
    }

    void sceneScopeOnAPartPrintsNothing()
    {
        answer(3);
        m_editor->window->tree().setSelected(m_editor->window->tree().part(0));
        const QString pdf = m_editor->dir.filePath(QStringLiteral("none.pdf"));
        output().choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        action("actPrintPages")->trigger();
        QCOMPARE(m_editor->dialogs.messages.size(), 1);
        QVERIFY(m_editor->dialogs.messages.first().contains(QStringLiteral("выберите сцену")));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void pageMarginsGoToTheSettings()
    {
        output().setUpPage = [](QPrinter &printer) {
            // The kept 2 mm come in; the user sets 1 cm all round.
            const QMarginsF shown = printer.pageLayout().margins(QPageLayout::Millimeter);
            if (qRound(shown.left() * 100) != 200)
                return false;
            printer.setPageMargins(QMarginsF(10, 10, 10, 15), QPageLayout::Millimeter);
            return true;
        };
        action("MenuItemPrintPageSetup")->trigger();
        const Settings &s = m_editor->window->settings().settings();
        QCOMPARE(s.printLeft, 1000);
        QCOMPARE(s.printBottom, 1500);
    }
};

QTEST_MAIN(TestOutputCommands)
#include "tst_outputcommands.moc"
