#pragma once
// PDFs whose text layer holds the characters written. Qt's PDF writer maps
// each glyph back to the lowest code point the font gives it; the Noto CJK
// faces give the Kangxi and supplementary radicals (U+2E80–U+2FDF) the same
// glyphs as the ideographs, so 片 would extract as ⽚ (U+2F5A) and a search
// for 片宽 would find nothing; likewise ～ (U+FF5E) shares its glyph with the
// wave dash 〜 (U+301C). Every PDF the program writes goes through here.

#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <functional>

class QPdfWriter;

namespace corecalc::ui {

// The PDF with every radical in its ToUnicode maps replaced by the ideograph
// that shares its glyph in the installed CJK faces, and the wave dash and its
// like by the full-width forms Chinese text uses. The replacement has the same
// length, so offsets and the cross-reference table stay valid.
QByteArray withIdeographsInTextLayer(QByteArray pdf);

// Paints a PDF in memory (A4, the margins in mm, 96 dpi layout), mends its
// text layer and writes it atomically; "" or the cause, in Chinese.
QString writePdfFile(const QString& path, const QString& title, const QMarginsF& margins,
                     const std::function<void(QPdfWriter&)>& paint);

// Writes bytes through the program's one safe writer; "" or the cause.
QString writeFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace corecalc::ui
