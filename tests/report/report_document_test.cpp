// The 计算书 as a document and as HTML: the cover carries the 方案信息, every
// entry and result appears as the window holds it, the HTML declares UTF-8,
// and corecalc-batch's info and report steps write it or refuse plainly.
#include "report/report_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "batch/batch.h"
#include "report/report_html.h"
#include "shell/catalogue.h"
#include "support/sheet_testing.h"

namespace corecalc::report {
namespace {

using Json = nlohmann::json;

std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "corecalc_report_document_test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json runLine(const Json& line) {
    return Json::parse(runBatchLine(line.dump()).json);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ReportDocument, CoverInputsAndResultsAreTheWindowsAsTheyStand) {
    testing::OpenWindow form1(*findCalculator("Form1"));
    form1.set({{"Text1", "30"}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}}).press("Command2");
    ProjectInfo info;
    info.product = "环形变压器";
    info.drawingNumber = "TC-30-50";
    info.checker = "李工";
    info.checkerDate = "2026-12-14";
    const ReportDocument document =
        buildReportDocument(form1.sheet().desc(), form1.sheet().state(), info, "a.corecalc");

    EXPECT_EQ(document.header, "环形变压器　图号：TC-30-50");
    EXPECT_EQ(document.signOffs.at(1).role, "校对");
    EXPECT_EQ(document.signOffs.at(1).name, "李工");
    EXPECT_EQ(document.signOffs.at(1).date, "2026-12-14");
    const auto result = [&](const std::string& value) {
        return std::any_of(document.results.begin(), document.results.end(),
                           [&](const ResultRow& row) { return row.value == value; });
    };
    for (const char* shown : {"7.275", "23.5619", "1.31130"}) EXPECT_TRUE(result(shown)) << shown;

    const std::string html = reportHtml(document, HtmlFlavour::Browser);
    for (const char* part :
         {"<meta charset=\"utf-8\">", "计 算 书", "环形变压器", "TC-30-50", "李工", "2026-12-14",
          "a.corecalc", "1　计算依据", "2　输入数据", "3　计算过程", "4　计算结果", "1.31130", "0.97"})
        EXPECT_TRUE(contains(html, part)) << part;
}

TEST(ReportDocument, UnitsComeFromTheLabelsBracket) {
    struct Case {
        const char* label;
        const char* unit;
        const char* name;
    };
    for (const Case& c : {Case{"高 度(mm)", "mm", "高 度"}, Case{"重量(kg)", "kg", "重量"},
                          Case{" 系 数", "", "系 数"}, Case{"铁损w/kg", "", "铁损w/kg"}}) {
        EXPECT_EQ(unitOfLabel(c.label), c.unit) << c.label;
        EXPECT_EQ(labelWithoutUnit(c.label), c.name) << c.label;
    }
    // A unit known from the formula comes off the label too, bracketed or
    // glued to it, so the tables do not say it twice.
    for (const Case& c :
         {Case{"高 度(mm)", "mm", "高 度"}, Case{"第1层 片宽mm", "mm", "第1层 片宽"}, Case{"mm", "mm", "mm"},
          Case{"铁损w/kg", "W/kg", "铁损w/kg"}, Case{"重量(kg)", "", "重量(kg)"}})
        EXPECT_EQ(labelWithoutItsUnit(c.label, c.unit), c.name) << c.label;
}

TEST(ReportHtml, MarkupBecomesSubscriptsFractionsAndRootsAndTextIsEscaped) {
    struct Case {
        const char* markup;
        HtmlFlavour flavour;
        const char* html;
    };
    const Case cases[] = {
        {"S_{c}", HtmlFlavour::RichText, "S<sub>c</sub>"},
        {"cm^{2}", HtmlFlavour::RichText, "cm<sup>2</sup>"},
        {"\\frac{U}{4.44·f·N·S}", HtmlFlavour::RichText, "U/(4.44·f·N·S)"},
        {"\\frac{a+b}{2}", HtmlFlavour::RichText, "(a+b)/2"},
        {"\\frac{a}{b}", HtmlFlavour::Browser,
         "<span class=\"frac\"><span class=\"num\">a</span><span class=\"den\">b</span></span>"},
        {"\\sqrt{2}", HtmlFlavour::RichText, "√<span style=\"text-decoration: overline\">2</span>"},
        {"a<b & \"c\"", HtmlFlavour::Browser, "a&lt;b &amp; &quot;c&quot;"},
        {"\\frac{1}{", HtmlFlavour::RichText, "1/"},  // cut short: no crash, nothing invented
    };
    for (const Case& c : cases) EXPECT_EQ(mathHtml(c.markup, c.flavour), c.html) << c.markup;
}

// The 附图 of both step-table windows: each readable step a rectangle of its
// width × stack in both halves, mirrored about the centre line, inside the
// circle through the outermost corners, labelled with the texts as typed. Row
// 3's width without a stack is left out, as the section drawing leaves it.
TEST(CoreFigure, StepTableWindowsDrawEveryStepToScaleInBothHalves) {
    using K = FigureShape::Kind;
    for (const char* name : {"Form4", "Form5"}) {
        SCOPED_TRACE(name);
        testing::OpenWindow window(*findCalculator(name));
        window.set({{"Text13", "40"}, {"Text25", "5"}, {"Text14", "48"}, {"Text26", "10"}, {"Text15", "30"}});
        const CoreFigure figure = coreFigure(window.sheet().desc(), window.sheet().state());
        ASSERT_FALSE(figure.empty());

        std::vector<FigureShape> rects, circles, texts;
        for (const FigureShape& s : figure.shapes) {
            if (s.kind == K::RoundRect) rects.push_back(s);
            if (s.kind == K::Circle) circles.push_back(s);
            if (s.kind == K::Text || s.kind == K::Dimension) texts.push_back(s);
        }
        ASSERT_EQ(circles.size(), 1u);
        const FigureShape& circle = circles[0];
        EXPECT_DOUBLE_EQ(circle.r, 26);  // the 48 × 10 step at the centre: √(24² + 10²)
        // Row 2 next to the centre line, row 1 outside it; upper half, then lower.
        struct Step {
            double width, thickness, inner;
        };
        const Step steps[] = {{48, 10, 0}, {40, 5, 10}};
        ASSERT_EQ(rects.size(), 4u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Step& step = steps[i];
            for (const FigureShape& rect : {rects[2 * i], rects[2 * i + 1]}) {
                EXPECT_DOUBLE_EQ(rect.w, step.width);
                EXPECT_DOUBLE_EQ(rect.h, step.thickness);
                EXPECT_DOUBLE_EQ(rect.x + rect.w / 2, circle.x);
            }
            EXPECT_DOUBLE_EQ(rects[2 * i].y + step.thickness, circle.y - step.inner);
            EXPECT_DOUBLE_EQ(rects[2 * i + 1].y, circle.y + step.inner);
        }
        std::vector<std::string> words;
        for (const FigureShape& text : texts) words.push_back(text.text);
        for (const char* label : {"1　40 × 5", "2　48 × 10", "48"})
            EXPECT_NE(std::find(words.begin(), words.end(), label), words.end()) << label;
        for (const std::string& word : words) EXPECT_EQ(word.find("30"), std::string::npos) << word;

        // Within the drawing's extent, and in the report's HTML.
        for (const FigureShape& s : figure.shapes) {
            EXPECT_GE(std::min(s.x, s.x + s.w) - s.r, 0);
            EXPECT_LE(std::max(s.x, s.x + s.w) + s.r, figure.width);
            EXPECT_LE(std::max(s.y, s.y + s.h) + s.r, figure.height);
        }
        const std::string html = reportHtml(
            buildReportDocument(window.sheet().desc(), window.sheet().state(), {}, ""), HtmlFlavour::Browser);
        EXPECT_TRUE(contains(html, "width=\"48.00\" height=\"10.00\"")) << name;
    }
}

// A step table with nothing readable in it has no figure.
TEST(CoreFigure, AnEmptyStepTableHasNoFigure) {
    testing::OpenWindow form4(*findCalculator("Form4"));
    EXPECT_TRUE(coreFigure(form4.sheet().desc(), form4.sheet().state()).empty());
    form4.set({{"Text13", "宽"}, {"Text25", "5"}});
    EXPECT_TRUE(coreFigure(form4.sheet().desc(), form4.sheet().state()).empty());
}

TEST(ReportBatch, InfoAndReportStepsWriteTheHtmlAndTheInfoTravelsWithTheDesignFile) {
    const auto design = scratch("form1.corecalc");
    const auto html = scratch("form1.html");
    std::filesystem::remove(html);
    const Json saved =
        runLine({{"window", "Form1"},
                 {"steps",
                  {{{"info", {{"product", "环形变压器"}, {"designerDate", "2026-12-13"}}}},
                   {{"set", {{"Text1", "30"}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}}}},
                   {{"press", "Command2"}},
                   {{"save", design.u8string()}}}}});
    EXPECT_EQ(saved["notices"], Json::array());

    // A fresh line opens the design: its info comes with it into the report.
    const Json reported = runLine(
        {{"window", "Form1"}, {"steps", {{{"open", design.u8string()}}, {{"report", html.u8string()}}}}});
    EXPECT_EQ(reported["notices"], Json::array());
    const std::string text = readAll(html);
    EXPECT_TRUE(contains(text, "charset=\"utf-8\""));
    EXPECT_TRUE(contains(text, "环形变压器"));
    EXPECT_TRUE(contains(text, "2026-12-13"));
    EXPECT_TRUE(contains(text, "1.31130"));
}

TEST(ReportBatch, BadInfoAndReportStepsAreRefusedOrNoticedAndWriteNothing) {
    const Json refusals[] = {
        {{"info", {{"designerDate", "2026-02-30"}}}},
        {{"info", {{"colour", "红"}}}},
        {{"info", {{"product", 7}}}},
        {{"info", "产品"}},
        {{"report", scratch("refused.pdf").u8string()}},
        {{"report", scratch("refused").u8string()}},
    };
    for (const Json& step : refusals) {
        const BatchAnswer answer = runBatchLine(Json{{"window", "Form1"}, {"steps", {step}}}.dump());
        EXPECT_TRUE(answer.refused) << step;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch("refused.pdf")));

    const auto missing = scratch("no such folder") / "r.html";
    const Json answer = runLine({{"window", "Form1"}, {"steps", {{{"report", missing.u8string()}}}}});
    ASSERT_EQ(answer["notices"].size(), 1u);
    EXPECT_EQ(answer["notices"][0]["title"], "计算书");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace corecalc::report
