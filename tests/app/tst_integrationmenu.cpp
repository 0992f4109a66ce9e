// The commands of "Установки" and "Информация" in the running main window,
// offscreen: the preferences' controls and what closing them changes in the
// run, the about box, and the association and shortcut menu entries with the
// desktop's real tools in a home folder made for the test.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "ProjectCopy.h"
#include "base/FileDialogs.h"
#include "desktop/UrlOpener.h"
#include "integration/AboutDialog.h"
#include "integration/IntegrationMenu.h"
#include "integration/PreferencesDialog.h"
#include "model/ProjectTree.h"
#include "scenetree/TFormScenes.h"
#include "settings/SettingsLocation.h"
#include "shell/SettingsBinding.h"
#include "shell/TFormMain.h"
#include "storyboard/StoryboardGridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// File dialogs that return an empty string for every open and save request, so no test ever waits
// on a real file chooser.
struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

// URL opener that appends each requested URL in order and reports success, so link clicks can be
// counted without starting a browser.
struct RecordedOpener : UrlOpener
{
    QList<QUrl> opened;
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

// Runs `work` on the modal dialog once it is open, then lets it close.
void whenModal(const std::function<void(QDialog &)> &work)
{
    // A zero-delay timer fires only once the event loop runs, which here is the modal dialog's own
    // loop; callers must therefore queue this before triggering the menu action.
    QTimer::singleShot(0, [work] {
        // QTRY_VERIFY processes events until a modal widget appears or the timeout passes; on
        // failure it returns from the lambda without calling work.
        QTRY_VERIFY(QApplication::activeModalWidget());
        work(*qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    });
}

// Types over the field's content key by key, Cyrillic letters included.
void typeInto(QWidget &field, const QString &text)
{
    // Ctrl+A selects the current content, so the first typed character replaces it instead of
    // being appended.
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        // Key code 0 with the character carried only as event text lets any character be sent
        // without a matching Qt::Key value.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&field, &press);
        QApplication::sendEvent(&field, &release);
    }
}
} // namespace

// Every test builds its own main window over a fresh settings location inside one temporary folder
// kept for the whole class; scripted dialogs, empty file dialogs and the recording opener go in
// through FormMainOptions so no real message box, file chooser or browser appears.
class TestIntegrationMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Its messages list collects the texts the window showed; tests compare it to see which
    // messages appeared, if any.
    ScriptedDialogs m_dialogs;
    NoFiles m_files;
    RecordedOpener m_opener;
    // Counter behind freshLocation; the home-folder tests also read it to name their folders.
    int m_run = 0;

    SettingsLocation freshLocation()
    {
        // Pre-increment yields local1, local2, and so on, so every call names a folder no earlier
        // call used in this run.
        return freshSettingsLocation(m_dir.filePath(QStringLiteral("local%1").arg(++m_run)), m_dir.path());
    }

    // With an empty home the environment and program path stay as FormMainOptions sets them by
    // default.
    std::unique_ptr<TFormMain> makeWindow(const SettingsLocation &location, QStringList arguments = {},
                                          const QString &home = QString())
    {
        FormMainOptions options;
        options.arguments = std::move(arguments);
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        options.integration.urlOpener = &m_opener;
        // With a home folder, the XDG and session variables are removed so the desktop tools fall
        // back to their standard defaults under HOME, such as ~/.local/share, instead of the
        // machine's own folders.
        if (!home.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                     "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "XDG_DATA_DIRS"})
                env.remove(QString::fromLatin1(name));
            env.insert(QStringLiteral("HOME"), home);
            options.integration.environment = env;
            // A program path containing a space, so the shortcut test can check that it is quoted.
            options.integration.programPath = QStringLiteral("/opt/Story fold/storyfold");
        }
        auto w = std::make_unique<TFormMain>(location, options);
        w->show();
        return w;
    }

    // Finds the autosave timer by object name and dereferences it unchecked, so the window must
    // own a QTimer named Timer1.
    static QTimer &timer1(TFormMain &w) { return *w.findChild<QTimer *>(QStringLiteral("Timer1")); }

private Q_SLOTS:
    void init()
    {
        // Runs before every test function and every data row, so messages and URLs from one case
        // never reach another's comparisons.
        m_dialogs = ScriptedDialogs();
        m_opener.opened.clear();
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // min and max default to 0 and are compared only for spin boxes.
        const auto row = [](const char *name, const char *label, const QVariant &initial, int min = 0, int max = 0) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(label) << initial << min << max;
        };
        // Each row starts from a fresh location, so these initial values are what a first run
        // shows.
        row("CheckBoxAvtoUpdate", "Автоматически проверять обновление", true); // first run
        row("edName", "Имя", QString());
        row("edFamily", "Фамилия", QString());
        row("edOtchestvo", "Отчество", QString());
        row("CheckBoxBMPPNG", "Экспорт секвенции в PNG (иначе в BMP)", true);
        row("EditPrefixSec", "Префикс, для секвенций", QStringLiteral("film_"));
        row("EditPrefixChast", "Названия для частей", QStringLiteral("Часть"));
        row("EditPrefixEpizod", "Названия для эпизодов", QStringLiteral("Эпизод"));
        row("EditPrefixScena", "Названия для сцен", QStringLiteral("Сцена"));
        // The label's trailing space is part of the expected text, since captions are compared
        // exactly.
        row("SpinEditAutoSaveTime", "Автосохранение ", 24, 0, 1111);
        row("SpinEditFontSize", "Размер шрифта печати", 24, 8, 88);
        row("SpinEditFramePerSecond", "Фильм, кадров в секунду", 24, 1, 100);
        row("CheckBoxStretchPictures", "Растягивать вставленные изображения на весь кадр (без полей)", false);
        // Empty item data on the language box means the system language is followed.
        row("ComboBoxLanguage", "Язык интерфейса", QString()); // as the system
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QVariant, initial);
        QFETCH(int, min);
        QFETCH(int, max);
        // A new window per row, so every control is read as its first show fills it.
        auto w = makeWindow(freshLocation());
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        QCOMPARE(dialog.objectName(), QStringLiteral("FormPrefernces"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Установки"));
        QCOMPARE(dialog.parentWidget(), w.get());
        // The close is queued first because trigger runs the dialog modally and returns only after
        // it closes.
        whenModal([](QDialog &shown) { shown.close(); });
        w->mainMenu().MenuSettings->trigger(); // fills the controls from the settings read at first show
        QWidget *control = dialog.findChild<QWidget *>(name);
        QVERIFY(control);
        // Check boxes carry their own text; every other control must sit in the dialog's
        // QFormLayout with a QLabel as its caption.
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            QCOMPARE(check->text(), label);
            QCOMPARE(check->isChecked(), initial.toBool());
            return;
        }
        auto *form = dialog.findChild<QFormLayout *>();
        auto *caption = qobject_cast<QLabel *>(form->labelForField(control));
        QVERIFY(caption);
        QCOMPARE(caption->text(), label);
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(edit->text(), initial.toString());
        } else if (auto *choice = qobject_cast<QComboBox *>(control)) {
            // The combo box is compared by its current item data, not the displayed text.
            QCOMPARE(choice->currentData().toString(), initial.toString());
        } else {
            // A control that is not a check box, line edit or combo box must be a spin box, or the
            // QVERIFY fails.
            auto *spin = qobject_cast<QSpinBox *>(control);
            QVERIFY(spin);
            QCOMPARE(spin->value(), initial.toInt());
            QCOMPARE(spin->minimum(), min);
            QCOMPARE(spin->maximum(), max);
        }
    }

    // Activated, the dialog sizes itself to its controls, the same each time.
    void preferencesSizeThemselvesWhenActivated()
    {
        auto w = makeWindow(freshLocation());
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        // A control's wanted size is its size hint raised to at least its minimum size.
        const auto wanted = [](const QWidget *c) { return c->sizeHint().expandedTo(c->minimumSize()); };
        const QWidget *autoSaveLabel = dialog.findChild<QFormLayout *>()->labelForField(&dialog.autoSaveBox());
        QVERIFY(autoSaveLabel);
        // Width sums the name field, the autosave caption and the autosave box plus a fixed 225;
        // height adds seven times the name field's height, the three check boxes, the language
        // box, its note, two form spacings and a fixed 193.
        const QSize formula(wanted(&dialog.firstNameEdit()).width() + wanted(autoSaveLabel).width()
                                + wanted(&dialog.autoSaveBox()).width() + 225,
                            7 * wanted(&dialog.firstNameEdit()).height() + wanted(&dialog.autoUpdateBox()).height()
                                + wanted(&dialog.pngBox()).height() + 193
                                + wanted(&dialog.stretchPicturesBox()).height() + wanted(&dialog.languageBox()).height()
                                + wanted(dialog.findChild<QLabel *>(QStringLiteral("LabelLanguageNote"))).height()
                                + 2 * dialog.findChild<QFormLayout *>()->verticalSpacing());
        QList<QSize> sizes;
        // The same dialog object is opened twice; the second opening must settle on the same size
        // as the first.
        for (int opening = 0; opening < 2; ++opening) {
            whenModal([&](QDialog &shown) {
                QTRY_VERIFY(shown.isActiveWindow());
                // The layout's own minimum still holds if the formula is smaller.
                QTRY_COMPARE(shown.size(), formula.expandedTo(shown.minimumSize()));
                // Recorded only after QTRY_COMPARE has seen the expected size.
                sizes << shown.size();
                shown.close();
            });
            w->mainMenu().MenuSettings->trigger();
        }
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes.constLast(), sizes.constFirst());
        // For integer widths this means the dialog is at least as wide as the formula.
        QVERIFY(sizes.constFirst().width() > formula.width() - 1);
    }

    void closeBoxKeepsWhatWasTyped()
    {
        auto w = makeWindow(freshLocation());
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        // The dialog is captured by reference; shown is the same object, found as the active modal
        // widget.
        whenModal([&dialog](QDialog &shown) {
            typeInto(dialog.firstNameEdit(), QStringLiteral("Иван"));
            typeInto(dialog.sequencePrefixEdit(), QStringLiteral("seq-"));
            dialog.pngBox().setChecked(false);
            dialog.autoUpdateBox().setChecked(false);
            // Spin boxes also get typed text, so their value is what they parse from the keys.
            typeInto(dialog.framesPerSecondBox(), QStringLiteral("30"));
            dialog.stretchPicturesBox().setChecked(true);
            // Chosen by its displayed name; the setting then holds the code "en", as checked
            // below.
            dialog.languageBox().setCurrentIndex(dialog.languageBox().findText(QStringLiteral("English")));
            // Closed with the close box, not OK, yet every typed value is expected in the settings
            // and no message shown.
            shown.close(); // the window's close box
        });
        w->mainMenu().MenuSettings->trigger();
        // Read after trigger returns, when the dialog has already closed.
        const Settings &s = w->settings().settings();
        QVERIFY(s.stretchPictures);
        QCOMPARE(s.interfaceLanguage, QStringLiteral("en"));
        QCOMPARE(s.firstName, QStringLiteral("Иван"));
        QCOMPARE(s.sequencePrefix, QStringLiteral("seq-"));
        QVERIFY(!s.picturesAsPng);
        QVERIFY(!s.autoUpdate);
        QCOMPARE(s.framesPerSecond, 30);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void typedNumberBeyondTheRangeTakesTheNearestEnd()
    {
        auto w = makeWindow(freshLocation());
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        whenModal([&dialog](QDialog &shown) {
            // 0 is below the frames-per-second minimum of 1 and 5 below the font-size minimum of
            // 8; each stored value is clamped to that minimum.
            typeInto(dialog.framesPerSecondBox(), QStringLiteral("0"));
            typeInto(dialog.fontSizeBox(), QStringLiteral("5"));
            shown.close();
        });
        w->mainMenu().MenuSettings->trigger();
        QCOMPARE(w->settings().settings().framesPerSecond, 1);
        QCOMPARE(w->settings().settings().printFontSize, 8);
    }

    void scenePrefixIsUsedExactlyAsTyped()
    {
        // The project copy goes into its own subfolder of the shared temporary folder and opens as
        // the window's argument.
        const QString project = copyExampleProject(m_dir.filePath(QStringLiteral("prefix")));
        QVERIFY(!project.isEmpty());
        auto w = makeWindow(freshLocation(), {project});
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        whenModal([&dialog](QDialog &shown) {
            // The trailing space belongs to the prefix and must be kept.
            typeInto(dialog.scenePrefixEdit(), QStringLiteral("Кадр "));
            // OK hides the dialog at once, before the lambda returns.
            dialog.okButton().click();
            QVERIFY(!shown.isVisible());
        });
        w->mainMenu().MenuSettings->trigger();
        // The run's name prefixes take the new value as soon as the dialog closes.
        QCOMPARE(w->runState().namePrefixes().scene, QStringLiteral("Кадр "));

        // A scene added afterwards must be named with the prefix followed by a positive number;
        // mid(5) skips the five characters of the prefix, so for a name such as the prefix plus
        // "3" it reads 3.
        w->formScenes().addScene();
        const QString name = w->tree().selected()->name;
        QVERIFY2(name.startsWith(QStringLiteral("Кадр ")) && name.mid(5).toInt() > 0, qPrintable(name));
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    void autosaveIntervalFollowsTheMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("active");
        // Minutes become milliseconds: 5 × 60000 = 300000, and 1111 × 60000 = 66660000, which
        // still fits an int; 0 leaves the interval at 0 and the timer stopped.
        QTest::newRow("5 minutes") << QStringLiteral("5") << 300000 << true;
        QTest::newRow("1111 minutes") << QStringLiteral("1111") << 66660000 << true;
        QTest::newRow("0: off") << QStringLiteral("0") << 0 << false;
    }
    void autosaveIntervalFollowsTheMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(int, interval);
        QFETCH(bool, active);
        auto w = makeWindow(freshLocation());
        // A fresh settings location starts at 24 minutes, 24 × 60000 = 1440000 ms.
        QCOMPARE(timer1(*w).interval(), 24 * 60000);
        PreferencesDialog &dialog = w->integration().FormPrefernces();
        whenModal([&](QDialog &shown) {
            typeInto(dialog.autoSaveBox(), typed);
            shown.close();
        });
        w->mainMenu().MenuSettings->trigger();
        QCOMPARE(timer1(*w).interval(), interval);
        QCOMPARE(timer1(*w).isActive(), active);
    }

    void printFontSizeSetsTheGridFontForThisRunOnly()
    {
        // Both windows share one location, so the second reads whatever the first stored.
        const SettingsLocation location = freshLocation();
        {
            auto w = makeWindow(location);
            // The grid font is expected at half the print size in both cases here: 24 gives 12,
            // and 30 gives 15.
            QCOMPARE(w->gridView().renderer().style().font.pointSize(), 12);
            PreferencesDialog &dialog = w->integration().FormPrefernces();
            whenModal([&dialog](QDialog &shown) {
                typeInto(dialog.fontSizeBox(), QStringLiteral("30"));
                shown.close();
            });
            w->mainMenu().MenuSettings->trigger();
            QCOMPARE(w->gridView().renderer().style().font.pointSize(), 15);
            // The first window must accept closing before a second window opens over the same
            // location.
            QVERIFY(w->close());
        }
        auto again = makeWindow(location);
        // The size typed in the first window does not persist: the second window reads 24 again,
        // grid font 12, and its dialog shows 24.
        QCOMPARE(again->settings().settings().printFontSize, 24);
        QCOMPARE(again->gridView().renderer().style().font.pointSize(), 12);
        PreferencesDialog &dialog = again->integration().FormPrefernces();
        int shownSize = 0;
        whenModal([&](QDialog &shown) {
            shownSize = dialog.fontSizeBox().value();
            shown.close();
        });
        again->mainMenu().MenuSettings->trigger();
        QCOMPARE(shownSize, 24);
    }

    void aboutBoxShowsTheVersionAndOpensTheWebPage()
    {
        auto w = makeWindow(freshLocation());
        AboutDialog &about = w->integration().FormAbout();
        QCOMPARE(about.objectName(), QStringLiteral("FormAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
        QString text;
        whenModal([&](QDialog &shown) {
            // The modal widget must be the very about dialog the integration object owns.
            QCOMPARE(&shown, static_cast<QDialog *>(&about));
            text = about.textLabel().text();
            // Clicks on the text and on the logo each open the web page, so the opener ends up
            // with it twice.
            QTest::mouseClick(&about.textLabel(), Qt::LeftButton);
            QTest::mouseClick(&about.logoLabel(), Qt::LeftButton);
            QCOMPARE(about.okButton().text(), QStringLiteral("Ok"));
            about.okButton().click();
        });
        w->mainMenu().MenuItemAbout->trigger();
        QVERIFY(!about.isVisible());
        // Split into lines to check whole lines and which line stands before the version.
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Версия программы 2.0 ( сборка 0001 )")));
        QVERIFY(text.contains(QStringLiteral("для создания раскадровок и расчёта времени сцен видео фильмов.\n"
                                             "Для компоновки А4 разделённого на 9-ть частей текстами и рисунками.")));
        // The version line stands after an empty line.
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Версия программы 2.0 ( сборка 0001 )")) - 1), QString());
        // Exactly two recorded URLs, both the dialog's web page.
        QCOMPARE(m_opener.opened, (QList<QUrl>{AboutDialog::WebPage, AboutDialog::WebPage}));
        QCOMPARE(AboutDialog::WebPage.scheme(), QStringLiteral("https"));
    }

    void associationMessageOnlyWhenEveryStepWasDone()
    {
        // Skipped, not failed, when any of the three freedesktop tools is not found on PATH.
        for (const char *tool : {"xdg-mime", "update-mime-database", "update-desktop-database"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("the freedesktop tools are not installed");
        // A home folder inside the shared temporary folder; with the environment makeWindow
        // builds, the tools write only beneath it.
        const QString home = m_dir.filePath(QStringLiteral("home%1").arg(m_run));
        QVERIFY(QDir().mkpath(home));
        auto w = makeWindow(freshLocation(), {}, home);
        // Triggered twice: a second registration must report the same success message as the
        // first.
        w->mainMenu().MenuItemRegisterEXT->trigger();
        w->mainMenu().MenuItemRegisterEXT->trigger();
        // The two sentences are joined by \r, not \n, and compared exactly.
        const QString done = QStringLiteral("Раширение *.rka уже привязано.\rМожете открывать раскадровку кликом из браузера.");
        QCOMPARE(m_dialogs.messages, (QStringList{done, done}));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/.local/share/applications/storyfold.desktop")));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/.local/share/icons/hicolor/256x256/apps/storyfold.png")));

        // Nothing can be written under a data folder that is a file.
        QVERIFY(QDir(home + QStringLiteral("/.local/share")).removeRecursively());
        // A plain file takes the removed folder's place, so nothing can be created under
        // .local/share.
        QFile blocker(home + QStringLiteral("/.local/share"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_dialogs.messages.clear();
        w->mainMenu().MenuItemRegisterEXT->trigger();
        QCOMPARE(m_dialogs.messages.size(), 1);
        // Exactly one message, an error text that begins with the handler's name.
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("MenuItemRegisterEXTClick error: ")));
    }

    void createLinkPutsTheShortcutOnTheDesktopSilently()
    {
        // m_run + 1 is the number the freshLocation call below will use.
        const QString home = m_dir.filePath(QStringLiteral("home%1").arg(m_run + 1));
        QVERIFY(QDir().mkpath(home));
        auto w = makeWindow(freshLocation(), {}, home);
        // Run twice, yet the desktop holds a single file and no message appears: the second run
        // writes the same shortcut again.
        w->mainMenu().MenuItemCreateLink->trigger();
        w->mainMenu().MenuItemCreateLink->trigger();
        QCOMPARE(m_dialogs.messages, QStringList());
        QCOMPARE(QDir(home + QStringLiteral("/Desktop")).entryList(QDir::Files), QStringList{"Storyfold.desktop"});
        QFile shortcut(home + QStringLiteral("/Desktop/Storyfold.desktop"));
        QVERIFY(shortcut.open(QIODevice::ReadOnly));
        // The path with a space must appear quoted in the Exec line.
        QVERIFY(shortcut.readAll().contains("Exec=\"/opt/Story fold/storyfold\"\n"));
    }
};

// QTEST_MAIN creates a full QApplication here, since the tests open widget windows and dialogs.
QTEST_MAIN(TestIntegrationMenu)
#include "tst_integrationmenu.moc"
