// Locked result fields are drawn as light cells until something reaches
// them. A window must look the same to the pixel as with a line edit in every
// field: empty, with results written, muted once an entry changes, cut by
// their boxes. And a cell must become its line edit when the pointer, a click
// or the window asks for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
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

void apply(SheetWindow& window, const Json& steps) {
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
            apply(cells, input.at("steps"));
            apply(edits, input.at("steps"));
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
