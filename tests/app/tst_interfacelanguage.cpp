// The program speaks the language of the user's locale: started with
// LANG=en_US.UTF-8 its menus and questions are English, with ru_RU.UTF-8
// Russian, and the preference overrides the locale. Each run is a child
// process of this test with its own environment, since the language is
// taken once at start; the child takes it the way the program does and
// reports what its window shows.
#include "ProjectCopy.h"
#include "document/DocumentLife.h"
#include "settings/ProgramLanguage.h"
#include "settings/SettingsLocation.h"
#include "shell/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The child: the window on a copy of the demo project, in the language its
// start-up chooses; prints the menu titles, the save question's caption,
// text and buttons, and a text of Qt's own dialogs, one per line.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ProgramLanguage::installForUser(environment, QLocale::system());
    QTemporaryDir dir;
    const QString project = copyExampleProject(dir.filePath(QStringLiteral("demo")));
    FormMainOptions options;
    options.arguments = {project};
    TFormMain window(SettingsLocation::forUser(environment), options);
    window.show();
    QTextStream out(stdout);
    for (QAction *menu : window.menuBar()->actions())
        out << "menu " << menu->text() << '\n';
    QTimer::singleShot(0, [&out] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            out << "no question\n";
            return;
        }
        out << "title " << box->windowTitle() << '\n';
        out << "text " << box->text().section(QLatin1Char(' '), 0, 2) << '\n';
        for (QAbstractButton *button : box->buttons())
            out << "button " << button->text() << '\n';
        box->reject();
    });
    window.life().askSaveChanges();
    out << "qt " << QCoreApplication::translate("QPlatformTheme", "Cancel") << '\n';
    out.flush();
    return 0;
}

} // namespace

class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

    // What the child shows, started with `lang` and settings holding
    // `settingsLine`.
    QStringList shown(const QString &lang, const QString &languages, const QByteArray &settingsLine)
    {
        QTemporaryDir settings;
        QDir(settings.path()).mkpath(QStringLiteral("storyfold"));
        QFile file(settings.filePath(QStringLiteral("storyfold/storyfold.ini")));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("[storyfold]\r\nAutoUpdate=0\r\n" + settingsLine);
        file.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &key : environment.keys())
            if (key.startsWith(QLatin1String("LC_")) || key == QLatin1String("LANGUAGE"))
                environment.remove(key);
        environment.insert(QStringLiteral("LANG"), lang);
        if (!languages.isEmpty())
            environment.insert(QStringLiteral("LANGUAGE"), languages);
        environment.insert(QStringLiteral("LOCALAPPDATA"), settings.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            qWarning("%s", child.readAllStandardError().constData());
            return {};
        }
        return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void windowSpeaksTheLanguageOfTheRun_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("languages"); // LANGUAGE: the languages read, best first
        QTest::addColumn<QByteArray>("settingsLine");
        QTest::addColumn<QStringList>("expected");
        const QStringList russian{
            QStringLiteral("menu Файл"),
            QStringLiteral("menu Раскадровка"),
            QStringLiteral("menu Информация"),
            QStringLiteral("title Вопрос"),
            QStringLiteral("text Сохранить изменения в"),
            QStringLiteral("button Да"),
            QStringLiteral("button Нет"),
            QStringLiteral("button Отмена"),
            QStringLiteral("qt Отмена"),
        };
        const QStringList english{
            QStringLiteral("menu File"),
            QStringLiteral("menu Storyboard"),
            QStringLiteral("menu Information"),
            QStringLiteral("title Question"),
            QStringLiteral("text Save the changes"),
            QStringLiteral("button Yes"),
            QStringLiteral("button No"),
            QStringLiteral("button Cancel"),
            QStringLiteral("qt Cancel"),
        };
        const QString none;
        QTest::newRow("russian locale") << QStringLiteral("ru_RU.UTF-8") << none << QByteArray() << russian;
        QTest::newRow("english locale") << QStringLiteral("en_US.UTF-8") << none << QByteArray() << english;
        QTest::newRow("other locale") << QStringLiteral("de_DE.UTF-8") << none << QByteArray() << english;
        QTest::newRow("C locale") << QStringLiteral("C.UTF-8") << none << QByteArray() << english;
        QTest::newRow("first language spoken") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("de:ru:en") << QByteArray()
                                               << russian;
        QTest::newRow("english chosen") << QStringLiteral("ru_RU.UTF-8") << none << QByteArray("Language=en\r\n") << english;
        QTest::newRow("russian chosen") << QStringLiteral("en_US.UTF-8") << none << QByteArray("Language=ru\r\n") << russian;
    }

    void windowSpeaksTheLanguageOfTheRun()
    {
        QFETCH(QString, lang);
        QFETCH(QString, languages);
        QFETCH(QByteArray, settingsLine);
        QFETCH(QStringList, expected);
        const QStringList lines = shown(lang, languages, settingsLine);
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in: ") + lines.join(u'|')));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestInterfaceLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacelanguage.moc"
