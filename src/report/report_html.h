#pragma once
// The 计算书 as one HTML page (UTF-8, its charset declared). The same writer
// feeds the desktop program's layout: Qt's rich text reads a subset of HTML
// and CSS, so the RichText flavour keeps to it.

#include <string>
#include <string_view>

#include "report/report_document.h"

namespace corecalc::report {

enum class HtmlFlavour {
    Browser,   // a file to open in a browser or word processor
    RichText,  // for QTextDocument, written as ODF text
    // RichText laid out into pages for print and PDF: each table rule is a
    // border of one cell, because Qt lays collapsed borders out cell against
    // cell, which doubles the time of a long report.
    Pages,
};

// Where the RichText flavour's figure comes from: the renderer adds the
// drawing as an image resource of this name.
inline constexpr const char* kFigureResource = "corecalc:figure";

std::string reportHtml(const ReportDocument& document, HtmlFlavour flavour);

// Formula markup (_{} ^{} \frac{}{} \sqrt{}) as escaped HTML.
std::string mathHtml(std::string_view markup, HtmlFlavour flavour);

}  // namespace corecalc::report
