/*
 * Turns a ReportDocument into one HTML page in one of three flavours. A Writer appends the head,
 * cover, 计算依据, input table, calculation process, results and figure to one string in that fixed
 * order, numbering tables and formulas as it goes. Formula markup goes through mathHtml, which
 * escapes the plain stretches and turns _, ^, \frac and \sqrt into sub, sup, fraction and overline
 * markup, recursing into each braced part. The flavour decides the font families, whether table
 * rules are per-cell classes (Pages) or collapsed borders, whether fractions stack, and whether
 * the figure is inline SVG or a named image resource.
 */
#include "report/report_html.h"

#include <utility>

#include "workfile/html_text.h"

namespace corecalc::report {
namespace {

// The body in 宋体 (serif), headings in 黑体 (sans); Noto CJK where the
// Windows faces are missing. Qt's rich text takes one family.
struct Faces {
    const char* serif;
    const char* sans;
};

// Browser gets a fallback chain that ends in a generic family; RichText and Pages get a single
// Noto face each, because Qt's rich text takes only one family.
Faces facesFor(HtmlFlavour flavour) {
    if (flavour != HtmlFlavour::Browser) return {"'Noto Serif CJK SC'", "'Noto Sans CJK SC'"};
    return {"SimSun, '宋体', 'Noto Serif CJK SC', 'Source Han Serif SC', serif",
            "SimHei, '黑体', 'Noto Sans CJK SC', 'Source Han Sans SC', sans-serif"};
}

// The text between a brace at `open` and its partner; `end` is left after it.
std::string_view braced(std::string_view text, std::size_t open, std::size_t& end) {
    // In this file open is at most the text's size, since it always follows a marker or a closing
    // brace. At the very end of the text the result is empty and end is the size. Example:
    // braced("x_1", 2, end) gives "1" and end = 3.
    if (open >= text.size() || text[open] != '{') {
        // A lone character: x_1 reads as x_{1}.
        end = std::min(text.size(), open + 1);
        return text.substr(open, end - open);
    }
    // Counting depth lets nested braces pass through whole: braced("{a_{1}}b", 0, end) returns
    // "a_{1}" with end = 7. An unclosed brace takes the rest of the text, and end becomes the
    // size.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) {
            end = i + 1;
            return text.substr(open + 1, i - open - 1);
        }
    }
    end = text.size();
    return text.substr(open + 1);
}

// The operators include multi-byte UTF-8 signs, which are found as substrings. A space also
// counts, as does a nested \frac. Example: "a+b" is compound, so rich text writes \frac{a+b}{2} as
// (a+b)/2, while "2" stays bare.
bool isCompound(std::string_view part) {
    for (const char* op : {"+", "-", "−", "×", "÷", "·", " ", "\\frac"})
        if (part.find(op) != std::string_view::npos) return true;
    return false;
}

// Both parts are converted first. wrap then tests the markup source, not the HTML, so an escaped
// entity such as &amp; never makes a part look compound.
std::string fractionHtml(std::string_view top, std::string_view bottom, HtmlFlavour flavour) {
    const std::string a = mathHtml(top, flavour);
    const std::string b = mathHtml(bottom, flavour);
    if (flavour == HtmlFlavour::Browser)
        return "<span class=\"frac\"><span class=\"num\">" + a + "</span><span class=\"den\">" + b +
               "</span></span>";
    // Rich text has no stacked layout inside a line: a/b, bracketed where
    // the precedence would otherwise change.
    const auto wrap = [](std::string_view source, const std::string& html) {
        // Brackets go only where the source is compound. "x/y" therefore comes out unbracketed,
        // and "(a−b)/(c+d)" keeps its grouping.
        return isCompound(source) ? "(" + html + ")" : html;
    };
    return wrap(top, a) + "/" + wrap(bottom, b);
}

}  // namespace

// Scans once and copies plain runs in escaped form from plainFrom up to each marker. Example:
// "U_{1}=\sqrt{2}" becomes "U<sub>1</sub>=√<span …>2</span>". A "\frac" or "\sqrt" not followed by
// "{" fails the six-character compare and stays plain text. Markup with no markers is simply
// escaped whole.
std::string mathHtml(std::string_view markup, HtmlFlavour flavour) {
    std::string out;
    std::size_t i = 0;
    std::size_t plainFrom = 0;
    const auto flush = [&](std::size_t to) { out += escapeHtml(markup.substr(plainFrom, to - plainFrom)); };
    while (i < markup.size()) {
        const char c = markup[i];
        // The marker itself is dropped: flush stops just before it, and plainFrom jumps past the
        // braced part.
        if (c == '_' || c == '^') {
            flush(i);
            std::size_t end = 0;
            const std::string_view inner = braced(markup, i + 1, end);
            const char* tag = c == '_' ? "sub" : "sup";
            out += std::string("<") + tag + ">" + mathHtml(inner, flavour) + "</" + tag + ">";
            i = plainFrom = end;
        } else if (markup.compare(i, 6, "\\frac{") == 0) {
            flush(i);
            std::size_t middle = 0;
            std::size_t end = 0;
            // middle lands just past the numerator's closing brace, so the denominator must follow
            // at once. "\frac{a}b" takes the single "b" as the denominator and gives a/b in rich
            // text.
            const std::string_view top = braced(markup, i + 5, middle);
            const std::string_view bottom = braced(markup, middle, end);
            out += fractionHtml(top, bottom, flavour);
            i = plainFrom = end;
        } else if (markup.compare(i, 6, "\\sqrt{") == 0) {
            flush(i);
            std::size_t end = 0;
            const std::string_view inner = braced(markup, i + 5, end);
            // The radicand goes under an overline after a √ sign; the same markup is used in every
            // flavour.
            out += "√<span style=\"text-decoration: overline\">" + mathHtml(inner, flavour) + "</span>";
            i = plainFrom = end;
        } else {
            ++i;
        }
    }
    // Flushes the plain text after the last marker, or the whole text when there was no marker.
    flush(markup.size());
    return out;
}

namespace {

// Builds the page in one pass over a document held by reference, so the document must outlive the
// Writer. tables_ and formulas_ count across sections, which makes the numbering run through the
// whole page.
class Writer {
public:
    Writer(const ReportDocument& document, HtmlFlavour flavour)
        : doc_(document), flavour_(flavour), faces_(facesFor(flavour)) {}

    // The order of these calls fixes the numbering. inputs takes table 1, process numbers its
    // tables next, and results takes the last number. write moves out_ out, so each Writer
    // produces one page.
    std::string write() {
        head();
        cover();
        basis();
        inputs();
        process();
        results();
        figure();
        out_ += "</body>\n</html>\n";
        return std::move(out_);
    }

private:
    std::string text(std::string_view t) const { return escapeHtml(t); }
    std::string math(std::string_view m) const { return mathHtml(m, flavour_); }

    // The charset is declared twice, as meta charset and as an http-equiv Content-Type. The style
    // block holds rules shared by all flavours, then the flavour's own rules.
    void head() {
        out_ +=
            "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>计算书 - " +
            text(doc_.subject) + "</title>\n<style>\n";
        out_ += "body { font-family: " + std::string(faces_.serif) + "; font-size: 10.5pt; }\n";
        out_ += "h1, h2, .title, th { font-family: " + std::string(faces_.sans) + "; }\n";
        out_ +=
            "h1 { font-size: 14pt; margin-top: 18pt; margin-bottom: 8pt; }\n"
            "h2 { font-size: 12pt; margin-top: 12pt; margin-bottom: 6pt; }\n"
            "p { margin-top: 3pt; margin-bottom: 3pt; line-height: 150%; }\n"
            ".title { font-size: 30pt; font-weight: bold; text-align: center; margin-top: 90pt; }\n"
            ".subject { font-size: 16pt; text-align: center; margin-bottom: 48pt; }\n"
            ".caption { text-align: center; font-weight: bold; margin-top: 8pt; }\n"
            ".program { text-align: center; font-size: 9pt; margin-top: 36pt; }\n"
            ".notice { color: #800000; }\n"
            ".where { margin-left: 2em; }\n"
            "td, th { padding: 3pt 6pt; }\n"
            "td.num { text-align: right; }\n";
        // Pages uses the per-cell border classes. Browser and RichText collapse their borders
        // instead, and only Browser adds the stacked-fraction layout, the centred body and the A4
        // page rule.
        if (flavour_ == HtmlFlavour::Pages)
            out_ += cellRules();
        else
            out_ +=
                "table.grid { border-collapse: collapse; }\n"
                "table.grid td, table.grid th { border: 1px solid black; }\n";
        if (flavour_ == HtmlFlavour::Browser)
            out_ +=
                "body { max-width: 180mm; margin: 12mm auto; }\n"
                "table.grid { margin-left: auto; margin-right: auto; }\n"
                ".frac { display: inline-flex; flex-direction: column; vertical-align: middle; "
                "text-align: center; margin: 0 0.15em; }\n"
                ".frac .num { border-bottom: 1px solid; padding: 0 0.2em; }\n"
                ".frac .den { padding: 0 0.2em; }\n"
                "@page { size: A4 portrait; margin: 20mm 18mm; }\n";
        out_ += "</style>\n</head>\n<body>\n";
    }

    // Ruled tables. Qt lays collapsed borders out cell against cell, which
    // doubles the time of a long report: on pages each cell draws its own
    // right and bottom rule, the first row and column their top and left,
    // so every rule is drawn once. A browser and ODF text collapse them.
    std::string gridTable() const {
        // On pages the border attribute is 0, so only the cell classes draw rules; the other
        // flavours keep border="1".
        return flavour_ == HtmlFlavour::Pages ? "<table class=\"grid\" border=\"0\" cellspacing=\"0\" "
                                              : "<table class=\"grid\" border=\"1\" cellspacing=\"0\" ";
    }
    // Each cell's rules as one of four classes, every class with all the
    // borders it draws: Qt parses a rule once, where a style of the cell's
    // own is parsed again for each of the hundreds of cells.
    static std::string cellRules() {
        // The four classes combine "has top" and "has left". For example, .gt draws right, bottom
        // and top, and .gtl draws all four sides.
        const std::string rule = "1px solid black; ";
        std::string rules;
        for (const char* name : {"g", "gt", "gl", "gtl"}) {
            const std::string_view n(name);
            rules += std::string(".") + name + " { border-right: " + rule + "border-bottom: " + rule;
            if (n.find('t') != std::string_view::npos) rules += "border-top: " + rule;
            if (n.find('l') != std::string_view::npos) rules += "border-left: " + rule;
            rules += "}\n";
        }
        return rules;
    }
    std::string cell(const char* tag, std::size_t row, std::size_t column,
                     const char* attributes = "") const {
        // attributes must begin with a space, as the callers' " width=…" arguments do. Example on
        // Pages: cell("th", 0, 0) opens with class="gtl", and cell("td", 1, 2) opens with
        // class="g".
        std::string open = std::string("<") + tag + attributes;
        // The cell's own class: Qt lets a cell's style replace a class's
        // borders rather than add to them, so one class says them all.
        if (flavour_ == HtmlFlavour::Pages)
            open += std::string(" class=\"g") + (row == 0 ? "t" : "") + (column == 0 ? "l" : "") + "\"";
        return open + ">";
    }

    // A table with ruled cells; the first row is the heading, repeated at the
    // top of every page the table runs onto.
    void grid(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
              const std::vector<bool>& isMath = {}, const char* width = "100%") {
        // Every body row is passed as row 1, so only the heading row gets a top rule. Columns
        // beyond isMath's length are written as escaped text.
        out_ += gridTable() + "cellpadding=\"4\" width=\"" + width + "\" align=\"center\">\n<thead><tr>";
        for (std::size_t c = 0; c < header.size(); ++c) out_ += cell("th", 0, c) + text(header[c]) + "</th>";
        out_ += "</tr></thead>\n";
        for (const auto& row : rows) {
            out_ += "<tr>";
            for (std::size_t c = 0; c < row.size(); ++c) {
                const bool asMath = c < isMath.size() && isMath[c];
                out_ += cell("td", 1, c) + (asMath ? math(row[c]) : text(row[c])) + "</td>";
            }
            out_ += "</tr>\n";
        }
        out_ += "</table>\n";
    }

    void caption(const std::string& what) { out_ += "<p class=\"caption\">" + text(what) + "</p>\n"; }

    void cover() {
        out_ += "<div class=\"cover\">\n";
        out_ += "<p class=\"title\" align=\"center\">" + text(doc_.title) + "</p>\n";
        out_ += "<p class=\"subject\" align=\"center\">" + text(doc_.subject) + "</p>\n";
        // The cover rows count from r = 0, so only the first entry gets a top rule on pages. The
        // cover table has no heading row.
        out_ += gridTable() + "cellpadding=\"6\" width=\"70%\" align=\"center\">\n";
        std::size_t r = 0;
        for (const CoverEntry& entry : doc_.cover) {
            out_ += "<tr>" + cell("th", r, 0, " width=\"30%\"") + text(entry.label) + "</th>" +
                    cell("td", r, 1) + text(entry.value) + "</td></tr>\n";
            ++r;
        }
        out_ += "</table>\n<p>&nbsp;</p>\n";
        // The sign-off table's heading is row 0, and its body rows are passed as row 1, so the
        // heading alone draws the top rule.
        out_ += gridTable() + "cellpadding=\"6\" width=\"70%\" align=\"center\">\n<tr>" +
                cell("th", 0, 0, " width=\"20%\"") + "职责</th>" + cell("th", 0, 1) + "签名</th>" +
                cell("th", 0, 2, " width=\"30%\"") + "日期</th></tr>\n";
        for (const SignOff& row : doc_.signOffs)
            out_ += "<tr>" + cell("th", 1, 0) + text(row.role) + "</th>" + cell("td", 1, 1) + text(row.name) +
                    "</td>" + cell("td", 1, 2) + text(row.date) + "</td></tr>\n";
        out_ += "</table>\n";
        std::string program = "本计算书由" + doc_.program + "生成";
        // An unsaved design, where designFile is "", leaves the file part out of the line.
        if (!doc_.designFile.empty()) program += "　方案文件：" + doc_.designFile;
        out_ += "<p class=\"program\" align=\"center\">" + text(program) + "</p>\n</div>\n";
    }

    // Sections without a basis are skipped and do not use up a number. The digits paragraph always
    // comes last: with three sections of which one has a basis, it is 1.2.
    void basis() {
        out_ += "<h1 style=\"page-break-before: always\">1　计算依据</h1>\n";
        int n = 0;
        for (const CalculationSection& section : doc_.calculation.sections) {
            if (section.basis.empty()) continue;
            out_ += "<p><b>1." + std::to_string(++n) + "　" + text(section.title) + "</b>　" +
                    math(section.basis) + "</p>\n";
        }
        out_ += "<p><b>1." + std::to_string(++n) + "　数字</b>　" + text(doc_.digitsBasis) + "</p>\n";
    }

    void inputs() {
        out_ += "<h1>2　输入数据</h1>\n";
        // The input table is written even when there are no inputs, as a heading row alone.
        caption("表 " + std::to_string(++tables_) + "　输入数据");
        std::vector<std::vector<std::string>> rows;
        int n = 0;
        for (const InputRow& row : doc_.calculation.inputs)
            rows.push_back({std::to_string(++n), row.label, row.symbol, row.value, row.unit});
        grid({"序号", "名称", "符号", "数值", "单位"}, rows, {false, false, true, false, false});
    }

    // Builds "symbol = formula [= substituted] = value unit". The substituted step is left out
    // when it is empty or the same as the formula. When fullValue differs from shownValue, both
    // appear. Example: fullValue "12.3456", shownValue "12.34", unit "mm" give "= 12.3456
    // mm，按字段截取为 12.34 mm". Formulas are numbered 3-1, 3-2 and so on across all sections.
    void formulaLine(const FormulaLine& line) {
        const std::string number = "3-" + std::to_string(++formulas_);
        std::string eq = math(line.symbol) + " = " + math(line.formula);
        if (!line.substituted.empty() && line.substituted != line.formula)
            eq += " = " + math(line.substituted);
        const std::string unit = line.unit.empty() ? "" : " " + math(line.unit);
        if (!line.fullValue.empty() && line.fullValue != line.shownValue)
            eq += " = " + text(line.fullValue) + unit + "，按字段截取为 " + text(line.shownValue) + unit;
        else
            eq += " = " + text(line.shownValue) + unit;
        if (!line.meaning.empty()) out_ += "<p>" + text(line.meaning) + "：</p>\n";
        // A two-cell borderless table keeps the equation and its right-aligned number on one line,
        // in every flavour.
        out_ += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td width=\"88%\">" + eq +
                "</td><td width=\"12%\" align=\"right\">（式 " + number + "）</td></tr></table>\n";
        // The first new symbol is introduced by "式中", and the later ones are indented by the same
        // width. Each entry ends with "；" except the last, which ends with "。".
        for (std::size_t i = 0; i < line.newSymbols.size(); ++i) {
            const SymbolNote& note = line.newSymbols[i];
            out_ += std::string("<p class=\"where\">") + (i == 0 ? "式中　" : "　　　") + math(note.symbol) +
                    " —— " + text(note.meaning) + (note.unit.empty() ? "" : "，" + math(note.unit)) +
                    (i + 1 == line.newSymbols.size() ? "。" : "；") + "</p>\n";
        }
    }

    void process() {
        out_ += "<h1>3　计算过程</h1>\n";
        int n = 0;
        for (const CalculationSection& section : doc_.calculation.sections) {
            out_ += "<h2>3." + std::to_string(++n) + "　" + text(section.title) + "</h2>\n";
            // A section with a notice shows only the notice; its formula lines and tables are
            // skipped.
            if (!section.notice.empty()) {
                out_ += "<p class=\"notice\">" + text(section.notice) + "</p>\n";
                continue;
            }
            for (const FormulaLine& line : section.lines) formulaLine(line);
            for (const ReportTable& table : section.tables) {
                caption("表 " + std::to_string(++tables_) + "　" + table.title);
                grid(table.header, table.rows);
            }
        }
        // n stays 0 only when the calculation has no sections at all.
        if (n == 0) out_ += "<p>本窗口没有可列出的计算。</p>\n";
    }

    void results() {
        out_ += "<h1>4　计算结果</h1>\n";
        // With no results no table is written, so the table count is not advanced.
        if (doc_.results.empty()) {
            out_ += "<p>窗口中尚无计算结果。</p>\n";
            return;
        }
        caption("表 " + std::to_string(++tables_) + "　计算结果");
        std::vector<std::vector<std::string>> rows;
        int n = 0;
        for (const ResultRow& row : doc_.results)
            rows.push_back({std::to_string(++n), row.label, row.symbol, row.value, row.unit});
        grid({"序号", "名称", "符号", "数值", "单位"}, rows, {false, false, true, false, false});
    }

    void figure() {
        if (doc_.figure.empty()) return;
        // On a page of its own, the heading with it; the body's 150 % line
        // height would add half the picture's height under it.
        out_ +=
            "<h1 style=\"page-break-before: always\">附图</h1>\n<p align=\"center\" "
            "style=\"line-height: 100%\">";
        // Only a browser gets the drawing inline. The other flavours refer to kFigureResource,
        // which the Qt renderer must have added as an image resource before the layout runs.
        if (flavour_ == HtmlFlavour::Browser)
            out_ += figureSvg(doc_.figure, 150);
        else
            out_ += std::string("<img src=\"") + kFigureResource + "\" width=\"560\">";
        out_ += "</p>\n";
        caption(doc_.figure.caption);
    }

    const ReportDocument& doc_;
    HtmlFlavour flavour_;
    Faces faces_;
    std::string out_;
    int tables_ = 0;
    int formulas_ = 0;
};

}  // namespace

// The Writer is a temporary, so the reference it holds lasts only as long as this call.
std::string reportHtml(const ReportDocument& document, HtmlFlavour flavour) {
    return Writer(document, flavour).write();
}

}  // namespace corecalc::report
