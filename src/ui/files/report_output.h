#pragma once
// The 计算书 laid out by Qt: A4 portrait pages with the product and drawing
// number in every header and "第 x 页 共 y 页" in every footer, for preview,
// print and PDF; the same document as ODF text; the HTML as written.

#include <QString>
#include <memory>

#include "report/report_document.h"

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace corecalc::ui {

class SheetWindow;

enum class ReportFormat { Pdf, Odt, Html, Unknown };
// From the file's suffix (.pdf, .odt, .html or .htm, any case).
ReportFormat reportFormatOf(const QString& path);

// The report of a window as it stands, with its 方案信息 and design file.
report::ReportDocument reportOf(SheetWindow& window);

// The document Qt lays out: the rich-text HTML in the report's fonts. Pages
// (print, PDF) draw the figure in vectors and each table rule once; ODF text
// carries the figure as a picture and the tables' own borders.
enum class TextTarget { Pages, OdfText };
std::unique_ptr<QTextDocument> reportTextDocument(const report::ReportDocument& document,
                                                  TextTarget target = TextTarget::Pages);

// Paints every page on a printer or PDF writer.
void paintReportPages(QTextDocument& text, const report::ReportDocument& document, QPagedPaintDevice& device);

// Writes the report in the format of the path's suffix; "" or the cause, in
// Chinese. Nothing is written on failure.
QString writeReport(const report::ReportDocument& document, const QString& path);

// 计算书…: preview of the pages, print, save as PDF / ODF / HTML.
void showReport(SheetWindow& window);

}  // namespace corecalc::ui
