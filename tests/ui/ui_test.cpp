// The real widgets on Qt's offscreen platform: what the binding adds to the
// sheet (keys, clicks, locks shown, notices, one instance of each window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QToolTip>
#include <memory>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "support/throwaway_window.h"
#include "ui/application.h"
#include "ui/files/file_menu.h"
#include "ui/files/print_page.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"
#include "workfile/result_table.h"

namespace corecalc::ui {
namespace {

// Registers the shared Qt environment before any test in this file runs; the pointer exists only
// to make the call at static initialisation.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

// A window's sheet without widgets, to compare with the real window.
class RecordingSheet : public SheetHost {
public:
    // The sheet is given *this as its host. Every host callback does nothing, so driving this
    // mirror never shows a notice and never opens or closes a window.
    explicit RecordingSheet(const WindowDesc& desc) : sheet_(desc, *this) {}
    FormSheet& sheet() { return sheet_; }
    void showNotice(const Notice&) override {}
    void openWindow(const std::string&) override {}
    void closeWindow() override {}

private:
    FormSheet sheet_;
};

// Base fixture: it records notices, and after each test it closes and deletes every top-level
// window so the next test starts with none open.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so TearDown must reset the presenter before the fixture is
        // destroyed.
        setNoticePresenter([this](QWidget*, const Notice& notice) { notices.push_back(notice); });
    }
    void TearDown() override {
        setNoticePresenter({});
        // Closing and then flushing DeferredDelete removes the windows from OpenWindows. Otherwise
        // open() in the next test would hand back a window that still holds the old texts.
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OpenWindows hands back the already open instance when there is one. Waiting until the window
    // is active lets key clicks and focus checks reach it.
    SheetWindow* open(const char* name) {
        SheetWindow* window = OpenWindows::instance().open(name);
        EXPECT_NE(window, nullptr) << name;
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    // Gives nullptr when the named control is missing or is not a QLineEdit, because of the
    // qobject_cast.
    static QLineEdit* field(SheetWindow* window, const char* name) {
        return qobject_cast<QLineEdit*>(window->control(name));
    }
    // The window's focus widget is its last focused child, so it can be compared even while
    // another window is active.
    static QWidget* focusOf(SheetWindow* window) { return window->focusWidget(); }

    std::vector<Notice> notices;
};

// Return in Text1 must move the focus to Text2 and leave the text at 30, with no newline typed.
// Keypad Enter, sent with KeypadModifier, then moves from Text2 on to Text3.
TEST_F(UiTest, EnterMovesToTheNextFieldAndTypesNothing) {
    SheetWindow* w = open("Form1");
    QLineEdit* height = field(w, "Text1");
    height->setFocus();
    QTest::keyClicks(height, "30");
    QTest::keyClick(height, Qt::Key_Return);
    EXPECT_EQ(focusOf(w), field(w, "Text2"));
    EXPECT_EQ(height->text(), "30");
    EXPECT_EQ(w->sheet().text("Text1"), "30");
    QTest::keyClick(focusOf(w), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focusOf(w), field(w, "Text3"));
}

// Plus is never inserted: it locks the field and sends the focus back to Text1. Coming back,
// whether by Enter or by a mouse click, unlocks the field. end(false) moves the cursor to the end
// without selecting, so the typed 5 is appended and gives 125.
TEST_F(UiTest, PlusFromEitherKeyboardLocksTheFieldAndGoesBack) {
    SheetWindow* w = open("Form1");
    QLineEdit* inner = field(w, "Text2");
    inner->setFocus();
    QTest::keyClicks(inner, "12");
    QTest::keyClick(inner, Qt::Key_Plus);
    EXPECT_EQ(inner->text(), "12");
    EXPECT_TRUE(inner->isReadOnly());
    EXPECT_EQ(focusOf(w), field(w, "Text1"));
    QTest::keyClick(field(w, "Text1"), Qt::Key_Return);  // back by Enter: unlocked again
    EXPECT_EQ(focusOf(w), inner);
    EXPECT_FALSE(inner->isReadOnly());

    QTest::keyClick(inner, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(inner->isReadOnly());
    QTest::mouseClick(inner, Qt::LeftButton);  // back by the mouse
    EXPECT_FALSE(inner->isReadOnly());
    inner->end(false);
    QTest::keyClicks(inner, "5");
    EXPECT_EQ(inner->text(), "125");
}

// Plus locks Text8, and the first click opens the Form15 help window. The typed text is refused,
// the second click finds the same Form15, and exactly one visible top-level widget carries that
// name.
TEST_F(UiTest, LockedStackingFactorTakesNoTypingButItsClickOpensHelpOnce) {
    SheetWindow* w = open("Form1");
    QLineEdit* factor = field(w, "Text8");
    factor->setFocus();
    QTest::keyClick(factor, Qt::Key_Plus);
    QTest::mouseClick(factor, Qt::LeftButton);
    EXPECT_TRUE(factor->isReadOnly());
    QTest::keyClicks(factor, "0.97");
    EXPECT_EQ(factor->text(), "");
    SheetWindow* help = OpenWindows::instance().find("Form15");
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(factor, Qt::LeftButton);
    EXPECT_EQ(OpenWindows::instance().find("Form15"), help);
    int helpWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        helpWindows += widget->isVisible() && widget->objectName() == "Form15";
    EXPECT_EQ(helpWindows, 1);
}

// Text10 is a result: read-only, with red text, and with a base colour that differs from the entry
// Text1.
TEST_F(UiTest, ResultFieldsAreLockedGreyAndRed) {
    SheetWindow* w = open("Form1");
    QLineEdit* section = field(w, "Text10");
    EXPECT_TRUE(section->isReadOnly());
    EXPECT_EQ(section->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_NE(section->palette().color(QPalette::Base), field(w, "Text1")->palette().color(QPalette::Base));
    EXPECT_FALSE(field(w, "Text20")->isReadOnly());  // red on grey, but the user may overwrite it
}

// Text3 takes at most six characters, so the typed 1000000 is cut to 100000. Selecting all and
// typing 100 then replaces it before the button is pressed.
TEST_F(UiTest, ButtonComputesAndMaxLengthCutsTyping) {
    SheetWindow* w = open("Form1");
    const std::pair<const char*, const char*> entries[] = {
        {"Text1", "30"}, {"Text2", "50"}, {"Text3", "1000000"}, {"Text8", "0.97"}};
    for (const auto& [name, text] : entries) {
        field(w, name)->setFocus();
        QTest::keyClicks(field(w, name), text);
    }
    EXPECT_EQ(field(w, "Text3")->text(), "100000");
    field(w, "Text3")->selectAll();
    QTest::keyClicks(field(w, "Text3"), "100");
    QTest::mouseClick(qobject_cast<QPushButton*>(w->control("Command2")), Qt::LeftButton);
    // The result texts as the sheet formats them for these four entries.
    EXPECT_EQ(field(w, "Text10")->text(), "7.275");
    EXPECT_EQ(field(w, "Text11")->text(), "23.5619");
    EXPECT_EQ(field(w, "Text12")->text(), "1.31130");
    EXPECT_TRUE(notices.empty());
}

// With every entry empty, a press gives exactly one notice, and both its text and its title are
// checked.
TEST_F(UiTest, NoticeIsShownForAMissingDimension) {
    SheetWindow* w = open("Form1");
    QTest::mouseClick(qobject_cast<QPushButton*>(w->control("Command2")), Qt::LeftButton);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "数据不完整！");
    EXPECT_EQ(notices[0].title, std::optional<std::string>("提示"));
}

// Opening a window that is already open returns the same pointer, and its typed text is still
// there.
TEST_F(UiTest, ChoosingAnOpenWindowBringsItBackWithItsTexts) {
    SheetWindow* first = open("Form1");
    QTest::keyClicks(field(first, "Text1"), "30");
    SheetWindow* again = open("Form1");
    EXPECT_EQ(first, again);
    EXPECT_EQ(field(again, "Text1")->text(), "30");
}

// Closing deletes the window later, so deferred deletes are flushed before find() is expected to
// return nullptr. Command2 on Form16 closes it and opens Form17, Escape closes Form16, and Return
// closes Form15.
TEST_F(UiTest, HintWindowHelpButtonOpensTheIllustrationAndKeysCloseHelpWindows) {
    SheetWindow* hint = open("Form16");
    QTest::mouseClick(qobject_cast<QPushButton*>(hint->control("Command2")), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows::instance().find("Form16"), nullptr);
    EXPECT_NE(OpenWindows::instance().find("Form17"), nullptr);

    SheetWindow* again = open("Form16");
    QTest::keyClick(again, Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows::instance().find("Form16"), nullptr);

    SheetWindow* factors = open("Form15");
    // Return is sent to Form15's focus widget, or to the window itself when nothing there has
    // focus.
    QTest::keyClick(factors->focusWidget() ? factors->focusWidget() : factors, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows::instance().find("Form15"), nullptr);
}

// The menu bar shows the register's menu: each top-level entry in order, and
// each command opens the window its register row names.
void expectMenuBarOfCatalogue(SheetWindow* main, const WindowRegister& catalogue) {
    // The top-level captions are compared first. Commands are then collected: a top-level item
    // with no children is itself a command, and otherwise each child is one. Only one level of
    // children is walked.
    QStringList captions, expected;
    for (QAction* action : main->menuBar()->actions()) captions << action->text();
    for (const MenuItem& item : catalogue.mainMenu()) expected << QString::fromStdString(item.caption);
    EXPECT_EQ(captions, expected);
    std::vector<const MenuItem*> commands;
    for (const MenuItem& item : catalogue.mainMenu()) {
        if (item.children.empty()) commands.push_back(&item);
        for (const MenuItem& child : item.children) commands.push_back(&child);
    }
    ASSERT_FALSE(commands.empty());
    // Each command's action is found by its object name, its caption is checked, and triggering it
    // must leave the window it names registered and visible.
    for (const MenuItem* command : commands) {
        auto* action = main->findChild<QAction*>(QString::fromStdString(command->name));
        ASSERT_NE(action, nullptr) << command->name;
        EXPECT_EQ(action->text().toStdString(), command->caption);
        action->trigger();
        SheetWindow* opened = OpenWindows::instance().find(command->opens);
        ASSERT_NE(opened, nullptr) << command->name << " opened no window " << command->opens;
        EXPECT_TRUE(opened->isVisible()) << command->opens;
    }
}

TEST_F(UiTest, MainMenuHoldsEveryCommandInOrder) {
    // Runs the menu check on the real register's main window.
    expectMenuBarOfCatalogue(open(windowRegister().mainWindow().c_str()), windowRegister());
}

// A window added by its module and register row is on the main window's menu
// and gets its 文件 menu, with no Qt code of its own.
TEST_F(UiTest, AWindowAddedByItsRowIsOnTheMenuWithItsFileMenu) {
    // The throwaway register is swapped in. Restore is declared after it, so Restore's destructor
    // runs first, even when an ASSERT returns early: it closes every window and puts the real
    // register back while the throwaway one still exists.
    const testing::ThrowawayRegister added;
    OpenWindows::instance().setWindowRegister(added.catalogue);
    struct Restore {
        ~Restore() {
            for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            OpenWindows::instance().setWindowRegister(windowRegister());
        }
    } restore;
    expectMenuBarOfCatalogue(open(added.catalogue.mainWindow().c_str()), added.catalogue);
    // Form99 belongs only to the throwaway register. The menu check above has already opened it by
    // triggering its command.
    SheetWindow* w = OpenWindows::instance().find("Form99");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->findChild<QMenu*>(QStringLiteral("fileMenu")), nullptr);
    // Each field is focused before typing, and the keys go to focusOf(w), so the text reaches the
    // widget the window really focused.
    field(w, "Text1")->setFocus();
    QTest::keyClicks(focusOf(w), "40");
    field(w, "Text2")->setFocus();
    QTest::keyClicks(focusOf(w), "25.5");
    field(w, "Text3")->setFocus();
    QTest::keyClicks(focusOf(w), "0.96");
    QTest::mouseClick(qobject_cast<QPushButton*>(w->control("Command1")), Qt::LeftButton);
    // The added window's button computes through its register row alone, and the result lands in
    // Text4.
    EXPECT_EQ(field(w, "Text4")->text(), "9.792");
}

TEST_F(UiTest, FieldsAreKnownByTheirRoleToScreenReaders) {
    SheetWindow* w = open("Form1");
    // The accessible name is the field's role name, and the description is the label text shown
    // beside it.
    EXPECT_EQ(field(w, "Text1")->accessibleName(), "coreHeight");
    EXPECT_EQ(field(w, "Text1")->accessibleDescription(), "高 度(mm)");
}

TEST_F(UiTest, EveryWindowHasItsClientSize) {
    // Every registered window is opened, and the size of its client area must equal the
    // description's client width and height.
    for (const std::string& name : windowNames()) {
        SheetWindow* w = OpenWindows::instance().open(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->centralWidget()->size(), QSize(w->desc().clientWidth, w->desc().clientHeight)) << name;
        // "[*]" shows as "*" while the window holds unsaved changes.
        EXPECT_EQ(w->windowTitle().remove(QStringLiteral("[*]")).toStdString(), w->desc().caption);
    }
}

// ---- The 文件 menu: design files, copy, PDF.

class FileMenuTest : public UiTest {
protected:
    // Creates a scratch folder under the temp directory (mkpath also succeeds when it already
    // exists) and returns the path of the named file inside it.
    static QString scratch(const QString& name) {
        QDir().mkpath(QDir::temp().filePath(QStringLiteral("corecalc_ui_test")));
        return QDir::temp().filePath(QStringLiteral("corecalc_ui_test/") + name);
    }
};

TEST_F(FileMenuTest, CalculatorsHaveTheFileMenuOthersNoMenuBar) {
    // Each empty string stands for a separator, whose action text is empty.
    const QStringList expected = {"打开方案(&O)…",
                                  "最近打开的方案(&R)",
                                  "保存方案(&S)",
                                  "另存为(&A)…",
                                  "",
                                  "复制结果(&C)",
                                  "批量计算(&B)…",
                                  "",
                                  "方案信息(&I)…",
                                  "计算书(&R)…",
                                  "",
                                  "打印(&P)…",
                                  "导出 PDF(&E)…",
                                  "",
                                  "关闭(&X)"};
    // The main window is skipped, and windows that are not calculators must have no menu bar
    // widget at all.
    for (const std::string& name : windowNames()) {
        SheetWindow* w = OpenWindows::instance().open(name);
        ASSERT_NE(w, nullptr) << name;
        if (name == windowRegister().mainWindow()) continue;
        if (findCalculator(name) == nullptr) {
            EXPECT_EQ(w->menuWidget(), nullptr) << name;
            continue;
        }
        auto* menu = w->findChild<QMenu*>(QStringLiteral("fileMenu"));
        ASSERT_NE(menu, nullptr) << name;
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        EXPECT_EQ(captions, expected) << name;
        // The shortcuts are checked on actions found by object name, so they must hold whatever
        // the captions are.
        EXPECT_EQ(w->findChild<QAction*>("saveDesign")->shortcut(), QKeySequence::Save);
        EXPECT_EQ(w->findChild<QAction*>("copyResults")->shortcut(), QKeySequence("Ctrl+Shift+C"));
        EXPECT_EQ(w->findChild<QAction*>("close")->shortcut(), QKeySequence("Ctrl+W"));
        // The menu bar sits above the client area, which keeps its size.
        EXPECT_EQ(w->centralWidget()->geometry().top(), w->menuWidget()->geometry().bottom() + 1) << name;
    }
}

// Fills the entries, computes, and switches the tab to 2, so that the saved state holds results
// and the tab index. The window is then closed and flushed, so openDesign must build a fresh Form1
// from the file alone.
TEST_F(FileMenuTest, SavedDesignOpensInAFreshWindowExactlyAndTitledWithItsFile) {
    SheetWindow* w = open("Form1");
    QTest::keyClicks(field(w, "Text1"), "30");
    QTest::keyClicks(field(w, "Text2"), "50");
    QTest::keyClicks(field(w, "Text3"), "100");
    QTest::keyClicks(field(w, "Text8"), "0.97");
    qobject_cast<QPushButton*>(w->control("Command2"))->click();
    qobject_cast<QTabWidget*>(w->control("SSTab1"))->setCurrentIndex(2);
    const SheetState saved = w->sheet().state();
    const QString path = scratch("环型.corecalc");
    ASSERT_TRUE(saveDesign(*w, path));
    EXPECT_TRUE(w->windowTitle().endsWith("环型.corecalc[*]"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OpenWindows::instance().find("Form1"), nullptr);

    // A null window is passed, since none is open to open the design from.
    SheetWindow* reopened = openDesign(nullptr, path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->sheet().state() == saved);
    EXPECT_EQ(field(reopened, "Text10")->text(), "7.275");
    EXPECT_TRUE(field(reopened, "Text10")->isReadOnly());
    EXPECT_EQ(qobject_cast<QTabWidget*>(reopened->control("SSTab1"))->currentIndex(), 2);
    EXPECT_TRUE(reopened->windowTitle().endsWith("环型.corecalc[*]"));
    EXPECT_TRUE(notices.empty());
}

// A design saved from Form3 and opened from Form1 must open Form3 itself and register it with
// OpenWindows.
TEST_F(FileMenuTest, ADesignOfAnotherWindowOpensThatWindow) {
    SheetWindow* form3 = open("Form3");
    const QString path = scratch("form3.corecalc");
    ASSERT_TRUE(saveDesign(*form3, path));
    form3->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SheetWindow* form1 = open("Form1");
    SheetWindow* opened = openDesign(form1, path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->desc().name, "Form3");
    EXPECT_EQ(OpenWindows::instance().find("Form3"), opened);
}

// The file breaks off before its closing brace. openDesign returns nullptr, and exactly one notice
// names the file and says it is damaged. The window's state, its text and its title stay as they
// were.
TEST_F(FileMenuTest, ABadFileGivesANoticeAndChangesNothing) {
    SheetWindow* w = open("Form1");
    QTest::keyClicks(field(w, "Text1"), "30");
    const SheetState before = w->sheet().state();
    const QString title = w->windowTitle();
    const QString path = scratch("bad.corecalc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "corecalc-design", "version": 1, "window": "Form1", "fields": {"Text1": 3)");
    file.close();
    EXPECT_EQ(openDesign(w, path), nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("bad.corecalc"), std::string::npos);
    EXPECT_NE(notices[0].text.find("已损坏"), std::string::npos);
    EXPECT_TRUE(w->sheet().state() == before);
    EXPECT_EQ(field(w, "Text1")->text(), "30");
    EXPECT_EQ(w->windowTitle(), title);
}

// Saving into a folder that does not exist fails with a notice naming the file, and the window
// takes no design path.
TEST_F(FileMenuTest, AFailedSaveIsANoticeAndTheWindowKeepsItsFile) {
    SheetWindow* w = open("Form3");
    EXPECT_FALSE(saveDesign(*w, scratch("no/such/folder/x.corecalc")));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("x.corecalc"), std::string::npos);
    EXPECT_TRUE(w->designPath().isEmpty());
}

// The plain text on the clipboard must equal the copyResults TSV for the current state, and the
// HTML must carry the typed entry as the cell shown.
TEST_F(FileMenuTest, CopyPutsTheTableAsTextAndAsHtml) {
    SheetWindow* w = open("Form1");
    QTest::keyClicks(field(w, "Text1"), "30");
    w->findChild<QAction*>("copyResults")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toStdString(), corecalc::copyResults(w->desc(), w->sheet().state()).tsv);
    EXPECT_TRUE(data->html().contains("<td sdnum=\"2052;0;@\">30</td>"));
}

// An empty returned string means success. The file must then start with the five-byte PDF header.
TEST_F(FileMenuTest, PdfExportWritesAPdf) {
    SheetWindow* w = open("Form4");
    const QString path = scratch("form4.pdf");
    EXPECT_EQ(exportWindowPdf(*w, path), QString());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// ---- Everyday use: Tab, focus after a notice, pastes, stale results, lists.

// Qt's Tab chain is the sheet's: from the opening focus, Tab and Shift+Tab
// visit on screen what keyTab visits in the sheet.
TEST_F(UiTest, TabKeyFollowsTheSheetsOrderInEveryWindow) {
    // Windows with no tab stops are skipped. The mirror starts from the window's focused control,
    // or from the first tab stop when none is focused. There are stops + 2 presses: the first
    // stops go forward round the whole chain, and the last two are Shift+Tab. With 5 stops, i = 0
    // to 4 go forward and i = 5 and 6 go back.
    for (const std::string& name : windowNames()) {
        SheetWindow* w = open(name.c_str());
        ASSERT_NE(w, nullptr);
        if (tabOrder(w->desc()).empty()) continue;
        RecordingSheet mirror(w->desc());
        mirror.sheet().focusGained(w->sheet().focused().empty() ? tabOrder(w->desc()).front()
                                                                : w->sheet().focused());
        // Focusing with TabFocusReason puts Qt's focus on the same control the mirror starts from.
        if (QWidget* first = w->control(mirror.sheet().focused())) first->setFocus(Qt::TabFocusReason);
        const std::size_t stops = tabOrder(w->desc()).size();
        for (std::size_t i = 0; i < stops + 2; ++i) {
            const bool backwards = i >= stops;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            mirror.sheet().keyTab(backwards);
            ASSERT_EQ(w->sheet().focused(), mirror.sheet().focused()) << name << " step " << i;
            // The sheet's focus name must match the mirror's, and Qt's focus must be on that
            // control.
            ASSERT_TRUE(w->control(w->sheet().focused())->hasFocus()) << name << " step " << i;
        }
        // Each window is closed so that the windows do not pile up across the loop.
        w->close();
    }
}

// Text2 gets the letter o in place of a zero, so the press gives one notice. The focus is left in
// Text2 with the text selected, so the retyped 50 replaces it whole.
TEST_F(UiTest, BadInputNoticeLeavesTheFocusInTheFieldWithItsTextSelected) {
    SheetWindow* w = open("Form1");
    const std::pair<const char*, const char*> entries[] = {
        {"Text1", "30"}, {"Text2", "5o"}, {"Text3", "100"}, {"Text8", "0.97"}};
    for (const auto& [name, text] : entries) QTest::keyClicks(field(w, name), text);
    QTest::mouseClick(qobject_cast<QPushButton*>(w->control("Command2")), Qt::LeftButton);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(focusOf(w), field(w, "Text2"));
    EXPECT_EQ(field(w, "Text2")->selectedText(), "5o");
    QTest::keyClicks(field(w, "Text2"), "50");  // retyped at once
    EXPECT_EQ(w->sheet().text("Text2"), "50");
}

TEST_F(UiTest, APasteOrDropTooLongForTheFieldIsRefusedWithANotice) {
    SheetWindow* w = open("Form1");
    QLineEdit* outer = field(w, "Text3");  // at most 6 characters
    // 100.125 is seven characters, one over the limit. Ctrl+V must be refused with the sheet's
    // too-long notice and leave the field empty.
    QApplication::clipboard()->setText("100.125");
    outer->setFocus();
    QTest::keyClick(outer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(outer->text(), "");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], w->sheet().tooLongNotice("Text3"));

    // A mouse-reason context menu event opens the field's own menu. The paste action is found by
    // its caption prefix and triggered, giving a second notice.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), outer->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(outer, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;  // Qt's own texts in Chinese
    for (QAction* action : menu->actions())
        if (action->text().startsWith("粘贴")) paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(outer->text(), "");
    EXPECT_EQ(notices.size(), 2u);

    // A seven-character drop is refused the same way, giving the third notice.
    QMimeData dropped;
    dropped.setText("1000000");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(outer)->event(&drop);  // the application drops events of no drag in progress
    EXPECT_EQ(outer->text(), "");
    EXPECT_EQ(notices.size(), 3u);

    QApplication::clipboard()->setText("100.12");  // fits: pasted as usual
    QTest::keyClick(outer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->sheet().text("Text3"), "100.12");
    EXPECT_EQ(notices.size(), 3u);
}

// A value copied from a spreadsheet cell comes with a line break: it goes in
// trimmed, however it arrives; several cells are refused and named.
TEST_F(UiTest, APasteFromASpreadsheetIsTrimmedOrRefusedWhenItHoldsSeveralCells) {
    SheetWindow* w = open("Form1");
    QLineEdit* outer = field(w, "Text3");  // at most 6 characters
    // Resets both the widget and the sheet, so that each pasted case starts from an empty field.
    const auto clear = [&] {
        outer->clear();
        w->sheet().type("Text3", "");
    };
    outer->setFocus();
    struct Case {
        const char* pasted;
        const char* kept;  // "" with a notice: refused
    };
    // A trailing CRLF is trimmed. A leading space and a trailing LF are trimmed, leaving six
    // characters that fit. Two cells split by a tab, or two lines, are refused.
    const Case cases[] = {{"30\r\n", "30"}, {" 123456\n", "123456"}, {"30\t40\r\n", ""}, {"30\n40", ""}};
    for (const Case& c : cases) {
        clear();
        notices.clear();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(outer, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->sheet().text("Text3"), c.kept) << c.pasted;
        EXPECT_EQ(outer->text().toStdString(), c.kept) << c.pasted;
        // A non-empty kept text means the paste is taken without a notice. An empty one means
        // exactly one several-cells notice, naming the field and the pasted text.
        if (*c.kept != 0) {
            EXPECT_TRUE(notices.empty()) << c.pasted;
        } else {
            ASSERT_EQ(notices.size(), 1u) << c.pasted;
            EXPECT_EQ(notices[0], w->sheet().severalCellsNotice("Text3", c.pasted));
        }
    }

    // Dropping text that ends in CRLF is trimmed too, so trimming is not limited to the paste key.
    clear();
    QMimeData dropped;
    dropped.setText("100\r\n");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(outer)->event(&drop);
    EXPECT_EQ(w->sheet().text("Text3"), "100");
}

// A double-click on a result or an entry selects the whole number, not the
// digits on one side of its point.
TEST_F(UiTest, ADoubleClickSelectsTheWholeNumber) {
    // writeText sets a result and type sets an entry. refresh then pushes both into the widgets
    // before they are double-clicked.
    SheetWindow* w = open("Form5");
    w->sheet().writeText("Text50", "70.646");
    w->sheet().type("Text37", "120.5");
    w->refresh();
    for (const char* name : {"Text50", "Text37"}) {
        QLineEdit* box = field(w, name);
        // A point 6 pixels in from the right end of the box, which the name takes to be past the
        // decimal point.
        const QPoint afterThePoint(box->width() - 6, box->height() / 2);
        QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, afterThePoint);
        EXPECT_EQ(box->selectedText(), box->text()) << name;
    }
}

// A result clicked to copy it: Tab and Shift+Tab go on from where it stands,
// as the sheet walks (the result row of 变压器铁芯 lies between its entries and
// the button).
TEST_F(UiTest, TabAfterClickingAResultGoesOnFromThatResult) {
    SheetWindow* w = open("Form1");
    // Text10 is clicked again before each direction. Tab from it must reach Command2, and
    // Shift+Tab must reach Text9, both in the sheet and in Qt's focus.
    for (const bool backwards : {false, true}) {
        QLineEdit* section = field(w, "Text10");
        QTest::mouseClick(section, Qt::LeftButton);
        ASSERT_EQ(w->sheet().focused(), "Text10");
        QTest::keyClick(section, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const char* expected = backwards ? "Text9" : "Command2";
        EXPECT_EQ(w->sheet().focused(), expected);
        EXPECT_TRUE(w->control(expected)->hasFocus()) << expected;
    }
}

// A notice that says an entry holds nothing leaves the focus there; the
// stacking factor's help window (opened by a click on it) stays shut.
TEST_F(UiTest, ANoticeNamingAnEmptyEntryPutsTheFocusThere) {
    struct Case {
        const char* empty;
        NoticeId notice;
    };
    // Each case leaves one entry empty and types all the others. Notices are cleared just before
    // the press, so only the press's own notice is counted. The focus must land on the empty entry
    // without that counting as the click that opens Form15.
    for (const Case c :
         {Case{"Text8", NoticeId::ToroidStackingFactorMissing}, Case{"Text9", NoticeId::FrequencyMissing}}) {
        SheetWindow* w = open("Form1");
        const std::pair<const char*, const char*> entries[] = {
            {"Text1", "30"},   {"Text2", "50"}, {"Text3", "100"},  {"Text4", "220"},
            {"Text5", "1000"}, {"Text6", "50"}, {"Text8", "0.97"}, {"Text9", "50"}};
        for (const auto& [name, text] : entries)
            if (std::string(name) != c.empty) QTest::keyClicks(field(w, name), text);
        notices.clear();
        QTest::mouseClick(qobject_cast<QPushButton*>(w->control("Command2")), Qt::LeftButton);
        ASSERT_EQ(notices.size(), 1u) << c.empty;
        EXPECT_EQ(notices[0], standardNotice(c.notice));
        EXPECT_EQ(focusOf(w), field(w, c.empty));
        EXPECT_EQ(OpenWindows::instance().find("Form15"), nullptr);
        // The case's window is closed, and its events are handled, before the next case opens
        // Form1.
        w->close();
        QApplication::processEvents();
    }
}

// After a press Text10 is red. Typing 0 into Text1 makes 300 and mutes the results while the entry
// stays black. Backspace restores 30, and pressing again makes the result red once more.
TEST_F(UiTest, ResultsOlderThanTheLastEditAreMutedUntilPressedAgain) {
    SheetWindow* w = open("Form1");
    const std::pair<const char*, const char*> entries[] = {
        {"Text1", "30"}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}};
    for (const auto& [name, text] : entries) QTest::keyClicks(field(w, name), text);
    auto* compute = qobject_cast<QPushButton*>(w->control("Command2"));
    QTest::mouseClick(compute, Qt::LeftButton);
    QLineEdit* section = field(w, "Text10");
    EXPECT_EQ(section->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::keyClicks(field(w, "Text1"), "0");
    EXPECT_NE(section->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(section->text(), "7.275");  // display only
    EXPECT_EQ(field(w, "Text1")->palette().color(QPalette::Text), QColor(Qt::black));
    QTest::keyClick(field(w, "Text1"), Qt::Key_Backspace);
    QTest::mouseClick(compute, Qt::LeftButton);
    EXPECT_EQ(section->palette().color(QPalette::Text), QColor(Qt::red));
}

// One help event is built and sent twice. 1.5 fits the box, so no tip appears. The long value is
// cut, so its tip shows it whole. hideText keeps the tip from staying up after this test.
TEST_F(UiTest, ACutResultShowsWholeInItsToolTipAndABlankTipShowsNothing) {
    SheetWindow* w = open("Form1");
    QLineEdit* box = field(w, "Text21");
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    w->sheet().writeText("Text21", "1.5");
    w->refresh();
    QApplication::sendEvent(box, &help);
    EXPECT_FALSE(QToolTip::isVisible());  // shown whole: no tip

    const std::string current = "7853.9666666666666666666666667";
    w->sheet().writeText("Text21", current);
    w->refresh();
    QApplication::sendEvent(box, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), current);
    QToolTip::hideText();

    SheetWindow* stepped = open("Form4");
    // Text46 on Form4 must carry an empty tooltip property.
    EXPECT_TRUE(field(stepped, "Text46")->toolTip().isEmpty());
}

// Page 1 of the tab widget holds the list. Text25 is focused first, so that moving into the combo
// box with TabFocusReason changes the sheet's focus name. Return there must leave the focus in
// place.
TEST_F(UiTest, AListWithTheFocusIsTheFocusedControlAndEnterThereDoesNothing) {
    SheetWindow* w = open("Form1");
    qobject_cast<QTabWidget*>(w->control("SSTab1"))->setCurrentIndex(1);
    field(w, "Text25")->setFocus();
    auto* grades = qobject_cast<QComboBox*>(w->control("Combo1(0)"));
    grades->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->sheet().focused(), "Combo1(0)");
    QTest::keyClick(grades, Qt::Key_Return);
    EXPECT_EQ(w->sheet().focused(), "Combo1(0)");
    EXPECT_TRUE(grades->hasFocus());
    EXPECT_TRUE(notices.empty());  // no button pressed
}

TEST_F(UiTest, NoticeButtonReadsChinese) {
    // The QPlatformTheme context holds the message box button captions, so OK must come back
    // translated.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "确定");
}

TEST_F(UiTest, CalendarSelectsTodaysCell) {
    // Opens the window registered under this name, a calendar, which must select today and make
    // today's cell its current index.
    SheetWindow* w = open("日期");
    auto* calendar = w->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex cell = view->currentIndex();
    EXPECT_TRUE(view->selectionModel()->isSelected(cell));
    EXPECT_EQ(cell.data().toInt(), QDate::currentDate().day());

    // Today stays marked when another day is selected.
    calendar->setSelectedDate(QDate::currentDate().addDays(QDate::currentDate().day() > 15 ? -3 : 3));
    // The date selected above is three days from today, in the direction that stays inside the
    // month: on the 20th it is the 17th, on the 2nd it is the 5th. Today's cell therefore stays on
    // the page shown.
    const QTextCharFormat today = calendar->dateTextFormat(QDate::currentDate());
    EXPECT_EQ(today.fontWeight(), QFont::Bold);
    EXPECT_TRUE(today.fontUnderline());
    EXPECT_TRUE(today.background().style() != Qt::NoBrush);
}

// While a notice is up, the window shows what the press wrote before it.
TEST_F(UiTest, ANoticeShowsOverTheResultsWrittenBeforeIt) {
    // These local counters hide the fixture's notices member. The replaced presenter compares
    // every QLineEdit named after a field with the sheet's text at the moment the notice appears.
    // w is captured by reference and is set before each window's presses.
    int notices = 0, stale = 0;
    SheetWindow* w = nullptr;
    setNoticePresenter([&](QWidget*, const Notice&) {
        ++notices;
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (const FieldSpec* f = w->desc().field(edit->objectName().toStdString()))
                stale += edit->text().toStdString() != w->sheet().text(f->name) ? 1 : 0;
    });
    // Every button of every calculator, on entries that are all "1": many
    // presses write and then give a notice.
    for (const std::string& name : windowNames()) {
        if (findCalculator(name) == nullptr) continue;
        w = open(name.c_str());
        // Every field is made a real QLineEdit, so the presenter compares them all and no results
        // are left drawn as cells.
        w->makeEveryFieldReal();
        for (const FieldSpec& f : w->desc().fields)
            if (f.kind == FieldKind::Entry && f.tabStop) w->sheet().type(f.name, "1");
        w->refresh();
        for (const ButtonSpec& b : w->desc().buttons) {
            // Hidden buttons and cancel buttons are skipped.
            if (!b.visible || b.isCancel) continue;
            w->sheet().press(b.name);
            w->refresh();
        }
        // Each window is closed and deleted before the next calculator opens.
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // There must be at least one notice, so that a stale count of zero shows something.
    EXPECT_GT(notices, 0);
    EXPECT_EQ(stale, 0);
}

TEST_F(UiTest, WindowsOpenCentredOnTheMainWindowAndForm4StaysPut) {
    SheetWindow* main = open(windowRegister().mainWindow().c_str());
    // The main window is moved to a known place. Form21, opened afterwards, must be centred on it
    // to within 2 pixels of Manhattan distance.
    main->move(20, 30);
    QApplication::processEvents();
    SheetWindow* form = open("Form21");
    EXPECT_LE((form->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 2);

    SheetWindow* stepped = open("Form4");
    const QPoint opened = stepped->pos();
    // Form4 is moved by 40 pixels each way, yet after events are handled it must be back where it
    // opened.
    stepped->move(opened + QPoint(40, 40));
    QApplication::processEvents();
    EXPECT_EQ(stepped->pos(), opened);
}

}  // namespace
}  // namespace corecalc::ui
