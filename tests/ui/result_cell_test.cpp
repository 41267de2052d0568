// Locked result fields are drawn as light cells until something reaches
// them. A window must look the same to the pixel as with a line edit in every
// field: empty, with results written, muted once an entry changes, cut by
// their boxes, at whatever scale the screen has (the build runs these tests at
// 1, 1.5 and 2). A cell must become its line edit when the pointer, a click,
// the window or a screen reader asks for it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/notice_box.h"
#include "ui/sheet_window.h"
#include "ui/widgets.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

using Json = nlohmann::json;

// The golden cases' lines that only set fields and press buttons.
std::vector<Json> settingAndPressingCases(const std::string& file) {
    std::vector<Json> inputs;
    std::ifstream in(std::string(CASES_DIR) + "/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        Json input = Json::parse(line).at("input");
        bool plain = true;
        for (const Json& step : input.at("steps"))
            plain = plain && (step.contains("set") || step.contains("press"));
        if (plain) inputs.push_back(input);
    }
    return inputs;
}

void applySteps(SheetWindow& window, const Json& steps) {
    for (const Json& step : steps) {
        if (step.contains("set"))
            for (const auto& [field, text] : step.at("set").items())
                window.sheet().type(field, text.get<std::string>());
        else
            window.sheet().press(step.at("press").get<std::string>());
    }
    window.refresh();
}

QImage look(SheetWindow& window) {
    QApplication::processEvents();
    return window.clientArea()->grab().toImage();
}

class ResultCells : public ::testing::Test {
protected:
    void SetUp() override {
        setNoticePresenter([](QWidget*, const Notice&) {});
    }
    void TearDown() override { setNoticePresenter({}); }
};

// The first golden case of the window that only sets fields and presses
// buttons, for results to show; none for a window without one.
Json firstStepsOf(const std::string& window) {
    for (const char* file : {"form1_power.jsonl", "form2.jsonl", "form3.jsonl", "form4.jsonl", "form5.jsonl",
                             "form6.jsonl", "form7.jsonl", "form9.jsonl", "form10.jsonl", "form11.jsonl",
                             "form12.jsonl", "form13.jsonl", "form21.jsonl"})
        for (const Json& input : settingAndPressingCases(file))
            if (input.at("window") == window) return input.at("steps");
    return Json::array();
}

void flushDeletes() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a screen reader reads of a window: every accessible object's role,
// name, description, value, text and states, in the order it walks them.
void readAloud(QAccessibleInterface* node, const std::string& indent, std::vector<std::string>& lines) {
    if (node == nullptr) return;
    const QAccessible::State state = node->state();
    std::string line = indent + std::to_string(int(node->role())) + " | " +
                       node->text(QAccessible::Name).toStdString() + " | " +
                       node->text(QAccessible::Description).toStdString() + " | " +
                       node->text(QAccessible::Value).toStdString() + " |";
    if (QAccessibleTextInterface* text = node->textInterface())
        line += " text " + text->text(0, text->characterCount()).toStdString();
    for (const auto& [set, name] : {std::pair{bool(state.readOnly), "readOnly"},
                                    {bool(state.editable), "editable"},
                                    {bool(state.focusable), "focusable"},
                                    {bool(state.selectableText), "selectableText"},
                                    {bool(state.invisible), "invisible"},
                                    {bool(state.disabled), "disabled"}})
        if (set) line += std::string(" ") + name;
    lines.push_back(line);
    for (int i = 0; i < node->childCount(); ++i) readAloud(node->child(i), indent + "  ", lines);
}

std::vector<std::string> screenReaderView(SheetWindow& window) {
    std::vector<std::string> lines;
    readAloud(QAccessible::queryAccessibleInterface(&window), "", lines);
    return lines;
}

QRect deviceRect(const QRect& rect, qreal ratio) {
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

class EveryCalculator : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        setNoticePresenter([](QWidget*, const Notice&) {});
        desc_ = windowRegister().findCalculator(GetParam());
        ASSERT_NE(desc_, nullptr);
    }
    void TearDown() override { setNoticePresenter({}); }
    const WindowDesc* desc_ = nullptr;
};

// A screen reader that starts while a window is open finds line edits where
// the cells were, from its first look (before any event is handled): the same
// objects, in the same order, with the same names, values and states as a
// window that never had a cell. (One running when a window opens gets line
// edits from the start.)
TEST_P(EveryCalculator, AScreenReaderFindsTheLineEditsFromItsFirstLook) {
    SheetWindow cells(*desc_), edits(*desc_);
    edits.makeEveryFieldReal();
    applySteps(cells, firstStepsOf(GetParam()));
    applySteps(edits, firstStepsOf(GetParam()));
    ASSERT_FALSE(cells.findChildren<ResultCell*>().isEmpty());
    QAccessible::setActive(true);
    EXPECT_TRUE(cells.findChildren<ResultCell*>().isEmpty());
    EXPECT_EQ(screenReaderView(cells), screenReaderView(edits));
    QAccessible::setActive(false);
}

// The pointer passing over a result makes its line edit, which must stand
// exactly where the cell's pixels were: on screen, in the window, at the
// screen's scale.
TEST_P(EveryCalculator, APointerOverAResultMovesNoPixel) {
    SheetWindow window(*desc_);
    applySteps(window, firstStepsOf(GetParam()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::pair<ResultCell*, QRect>> shown;
    for (ResultCell* cell : window.findChildren<ResultCell*>())
        if (cell->isVisible()) shown.emplace_back(cell, QRect(cell->mapTo(&window, QPoint()), cell->size()));
    ASSERT_FALSE(shown.empty());
    QApplication::processEvents();
    const QImage before = window.grab().toImage();
    for (const auto& [cell, rect] : shown) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(cell, &enter);
    }
    flushDeletes();
    const QImage after = window.grab().toImage();
    const qreal ratio = before.devicePixelRatio();
    for (const auto& [cell, rect] : shown) {
        const QWidget* edit = window.childAt(rect.center());
        const QRect pixels = deviceRect(rect, ratio);
        EXPECT_EQ(before.copy(pixels), after.copy(pixels))
            << (edit != nullptr ? edit->objectName().toStdString() : "?") << " at scale " << ratio;
    }
}

std::vector<std::string> calculators() {
    std::vector<std::string> names;
    for (const std::string& name : windowRegister().names())
        if (windowRegister().findCalculator(name) != nullptr) names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(ResultCells, EveryCalculator, ::testing::ValuesIn(calculators()),
                         testing::windowTestName);

TEST_F(ResultCells, AWindowLooksAsWithALineEditInEveryField) {
    for (const char* file :
         {"form4.jsonl", "form5.jsonl", "form1_power.jsonl", "form21.jsonl", "form2.jsonl"}) {
        for (const Json& input : settingAndPressingCases(file)) {
            SCOPED_TRACE(input.dump());
            const WindowDesc* desc = findWindow(input.at("window").get<std::string>());
            ASSERT_NE(desc, nullptr);
            // Neither shown: no active window, no focus frame, to tell them apart.
            SheetWindow cells(*desc), edits(*desc);
            edits.makeEveryFieldReal();
            applySteps(cells, input.at("steps"));
            applySteps(edits, input.at("steps"));
            const auto shownCells = [&cells] {
                int shown = 0;
                for (const ResultCell* cell : cells.findChildren<ResultCell*>()) shown += !cell->isHidden();
                return shown;
            };
            ASSERT_GT(shownCells(), 0);
            ASSERT_EQ(look(cells), look(edits));
            // An entry typed again: the results show muted until the next press.
            if (!desc->fields.empty()) {
                const std::string first = desc->fields.front().name;
                cells.sheet().type(first, "7");
                edits.sheet().type(first, "7");
                cells.refresh();
                edits.refresh();
                ASSERT_EQ(look(cells), look(edits));
            }
        }
    }
}

TEST_F(ResultCells, ACellBecomesItsLineEditWhenReached) {
    const WindowDesc* desc = findWindow("Form4");
    ASSERT_NE(desc, nullptr);
    SheetWindow window(*desc);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto lineEdits = [&window] { return window.findChildren<QLineEdit*>().size(); };
    const qsizetype atOpen = lineEdits();
    const auto cells = window.findChildren<ResultCell*>();
    ASSERT_GE(cells.size(), 3);

    // The pointer coming over a cell.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(cells[0], &enter);
    EXPECT_EQ(lineEdits(), atOpen + 1);
    // A click: the line edit takes it (and so the sheet hears of it).
    QTest::mouseClick(cells[1], Qt::LeftButton);
    EXPECT_EQ(lineEdits(), atOpen + 2);
    // Asked for by name: every locked result is still a QLineEdit to the window.
    const std::string name = desc->fields.back().name;
    EXPECT_NE(qobject_cast<QLineEdit*>(window.control(name)), nullptr);
    EXPECT_EQ(window.control(name), window.control(name));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace corecalc::ui
