#pragma once
// Printing a calculator window: one page with a header (caption, date and
// time, design file), the client area drawn as vectors, scaled to fit, and a
// footer with the program's name.

#include <QString>

class QPagedPaintDevice;

namespace corecalc::ui {

class SheetWindow;

// Turns the page to landscape for a window wider than tall; call before painting.
void orientPage(const SheetWindow& window, QPagedPaintDevice& device);
// Paints the window's page on a printer or PDF writer (orientation already set).
void paintWindowPage(SheetWindow& window, QPagedPaintDevice& device);
// Writes the page as a PDF file through the safe writer; "" or the cause, in Chinese.
QString exportWindowPdf(SheetWindow& window, const QString& path);
// 打印…: print preview with the window's page, printing from there.
void printWithPreview(SheetWindow& window);

}  // namespace corecalc::ui
