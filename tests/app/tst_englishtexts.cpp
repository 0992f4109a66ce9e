// The program's texts with the English translation installed and without
// it. The translation is the one built into the program from the committed
// .ts file, so a text whose context at run time differs from the one
// lupdate saw (a class without its tr functions, a misspelt context) stays
// Russian here. Texts that became one sentence with places must read in
// Russian exactly as the pieces did, and in English as a whole.
#include "base/ProgramVersion.h"
#include "integration/AboutDialog.h"
#include "integration/IntegrationMenu.h"
#include "output/OutputCommands.h"
#include "painter/ToolTable.h"
#include "settings/ProgramLanguage.h"
#include "shell/MainMenu.h"
#include "shell/UndoActions.h"
#include "storyboard/PageScroll.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {
using Text = std::function<QString()>;

// The undo action's caption once the stack holds one edit named `edit`.
QString undoCaption(const QString &edit, bool redo)
{
    // Everything is local: the stack, both actions and the pushed command live only for this call,
    // and only the caption text leaves it.
    QUndoStack stack;
    QAction undo;
    QAction redoAction;
    // Both captions are set by UndoActions::follow from the stack's state, not by this function.
    UndoActions::follow(undo, redoAction, stack);
    // A null `edit` means an empty stack, giving the bare "Undo" caption.
    if (!edit.isNull()) {
        auto *command = new QUndoCommand;
        command->setText(edit);
        stack.push(command);
        // Undoing moves the edit onto the redo side, so the redo caption names it.
        if (redo)
            stack.undo();
    }
    return redo ? redoAction.text() : undo.text();
}

// The menu is built on a window that is destroyed on return, so `pick` must return a copied
// QString, not keep a pointer into the menu.
QString menuText(const std::function<QString(const MainMenu &)> &pick)
{
    QMainWindow window;
    return pick(MainMenu::build(window));
}
} // namespace

// Lets a std::function stand in a QTest data column.
Q_DECLARE_METATYPE(Text)

class TestEnglishTexts : public QObject
{
    Q_OBJECT
    QTranslator m_english;

private Q_SLOTS:
    void initTestCase()
    {
        // Loads the English translation from where the program keeps its built-in translations;
        // the test fails here if it is absent.
        QVERIFY(m_english.load(QStringLiteral("storyfold-app_en"), ProgramLanguage::BuiltInTranslations));
    }

    // Removes the translator after each row, so a row that fails while English is installed does
    // not leave English in place for the next row.
    void cleanup() { QCoreApplication::removeTranslator(&m_english); }

    void texts_data()
    {
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");

        // Page index 2 is shown one-based, as page 3.
        QTest::newRow("status bar page, a place after the words")
            << Text([] { return PageScroll::pageText(2); }) << QStringLiteral("страница № 3")
            << QStringLiteral("page 3");
        // Read once and put into both expected texts, so the row holds whatever the version line
        // is.
        const QString version = ProgramVersion::line();
        QTest::newRow("about box, the version line in the middle")
            << Text([] { return AboutDialog::aboutText(); })
            << QStringLiteral("Программа создана в рамках открытого проекта Storyfold.\n"
                              "Storyfold — программа для создания раскадровок и расчёта времени сцен видео фильмов.\n"
                              "Для компоновки А4 разделённого на 9-ть частей текстами и рисунками.\n\n")
                   + version + QStringLiteral("\n© Авторы проекта Storyfold")
            << QStringLiteral("This program was made within the open Storyfold project.\n"
                              "Storyfold is a program for making storyboards and working out the running time of "
                              "film scenes.\nFor laying out an A4 page divided into 9 parts with texts and drawings.\n\n")
                   + version + QStringLiteral("\n© The Storyfold project authors");
        QTest::newRow("undo with nothing to undo")
            << Text([] { return undoCaption(QString(), false); }) << QStringLiteral("Отменить")
            << QStringLiteral("Undo");
        QTest::newRow("undo of a named edit")
            << Text([] { return undoCaption(QStringLiteral("edit"), false); }) << QStringLiteral("Отменить edit")
            << QStringLiteral("Undo edit");
        QTest::newRow("redo of a named edit")
            << Text([] { return undoCaption(QStringLiteral("edit"), true); }) << QStringLiteral("Повторить edit")
            << QStringLiteral("Redo edit");
        // The edit's name is put in once, never read again for places.
        QTest::newRow("an edit name holding a place mark")
            << Text([] { return undoCaption(QStringLiteral("кадр %1 %2"), false); })
            << QStringLiteral("Отменить кадр %1 %2") << QStringLiteral("Undo кадр %1 %2");
        QTest::newRow("painter caption of a tool, from the static table")
            << Text([] { return ToolTable::captionFor(ToolId::Pencil); }) << QStringLiteral("карандаш")
            << QStringLiteral("pencil");
        QTest::newRow("painter menu item of a tool")
            << Text([] { return ToolTable::find(ToolId::RulingPen)->itemCaption(); })
            << QStringLiteral("Рейсфедер") << QStringLiteral("Ruling pen");
        // The hand tool has no caption of its own, so the drawing window's title is returned
        // instead.
        QTest::newRow("a tool without a name of its own shows the window title")
            << Text([] { return ToolTable::captionFor(ToolId::Hand); }) << QStringLiteral("Рисунок")
            << QStringLiteral("Drawing");
        // A null QString in both languages: there is nothing to translate.
        QTest::newRow("a tool without a menu item has no caption")
            << Text([] { return ToolTable::find(ToolId::Hand)->itemCaption(); }) << QString() << QString();
        QTest::newRow("main menu title, a struct's tr functions")
            << Text([] { return menuText([](const MainMenu &m) { return m.menuFile->title(); }); })
            << QStringLiteral("Файл") << QStringLiteral("File");
        QTest::newRow("main menu item keeps an accelerator")
            << Text([] { return menuText([](const MainMenu &m) { return m.actFileOpen->text(); }); })
            << QStringLiteral("О&ткрыть") << QStringLiteral("&Open");
        // The "\r" between the sentences is kept in both languages.
        QTest::newRow("association message, made when shown")
            << Text([] { return IntegrationMenu::associationDoneMessage(); })
            << QStringLiteral("Раширение *.rka уже привязано.\rМожете открывать раскадровку кликом из браузера.")
            << QStringLiteral("The *.rka extension is now associated.\rYou can open a storyboard by clicking it in "
                              "the file browser.");
        QTest::newRow("printer state")
            << Text([] { return OutputCommands::PrinterStateText(OutputCommands::PrinterState::Ready); })
            << QStringLiteral("принтер готов к печати") << QStringLiteral("printer ready");
    }

    // Russian, then English with the translator installed, then Russian again after removing it:
    // the text must be looked up on every call rather than kept from the first one.
    void texts()
    {
        QFETCH(Text, text);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QCOMPARE(text(), russian);
        QVERIFY(QCoreApplication::installTranslator(&m_english));
        QCOMPARE(text(), english);
        QVERIFY(QCoreApplication::removeTranslator(&m_english));
        QCOMPARE(text(), russian);
    }
};

QTEST_MAIN(TestEnglishTexts)
#include "tst_englishtexts.moc"
