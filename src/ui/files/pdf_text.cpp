#include "ui/files/pdf_text.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <string_view>
#include <utility>

#include "workfile/safe_write.h"

namespace corecalc::ui {
namespace {

constexpr char32_t kRadicalsFirst = 0x2E80;  // CJK Radicals Supplement, then Kangxi Radicals
constexpr char32_t kRadicalsLast = 0x2FDF;

// Characters the CJK faces draw with the glyph of a lower code point, which
// the writer would put in the text layer instead: the forms Chinese text uses
// (GB 2312's ～ ／ ｀ and the angle brackets) over the wave dash, the division
// slash, the reversed prime and the deprecated angle brackets.
constexpr std::pair<char32_t, char32_t> kSharedForms[] = {
    {0x301C, 0xFF5E}, {0x2215, 0xFF0F}, {0x2035, 0xFF40}, {0x2329, 0x3008}, {0x232A, 0x3009}};

// What the writer puts in the text layer → the character meant: every radical
// → the ideograph drawn with the same glyph, and the shared forms above, from
// the faces the program writes with. Built once: a few ten thousand cmap
// look-ups.
const QHash<char32_t, char32_t>& textLayerMends() {
    static const QHash<char32_t, char32_t> map = [] {
        QHash<char32_t, char32_t> result;
        for (const QString& family :
             {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}) {
            for (const bool bold : {false, true}) {
                QFont font(family);
                font.setBold(bold);
                const QRawFont raw = QRawFont::fromFont(font);
                if (!raw.isValid()) continue;
                for (const auto& [lower, meant] : kSharedForms) {
                    const QList<quint32> glyphs =
                        raw.glyphIndexesForString(QString(QChar(char16_t(lower))) + QChar(char16_t(meant)));
                    if (glyphs.size() == 2 && glyphs[0] != 0 && glyphs[0] == glyphs[1])
                        result.insert(lower, meant);
                }
                QString radicals;
                for (char32_t c = kRadicalsFirst; c <= kRadicalsLast; ++c) radicals += QChar(char16_t(c));
                const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
                QHash<quint32, char32_t> wanted;
                for (int i = 0; i < radicalGlyphs.size(); ++i)
                    if (radicalGlyphs[i] != 0) wanted.insert(radicalGlyphs[i], kRadicalsFirst + char32_t(i));
                // CJK Unified Ideographs first, then Extension A.
                QString ideographs;
                for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) ideographs += QChar(char16_t(c));
                for (char32_t c = 0x3400; c <= 0x4DBF; ++c) ideographs += QChar(char16_t(c));
                const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
                for (int i = 0; i < glyphs.size(); ++i) {
                    const auto it = wanted.find(glyphs[i]);
                    if (it == wanted.end()) continue;
                    const char32_t ideograph = i < 0x9FFF - 0x4E00 + 1
                                                   ? 0x4E00 + char32_t(i)
                                                   : 0x3400 + char32_t(i - (0x9FFF - 0x4E00 + 1));
                    if (!result.contains(it.value())) result.insert(it.value(), ideograph);
                    wanted.erase(it);
                }
            }
        }
        return result;
    }();
    return map;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The code at p (<XXXX>) replaced by the character meant when it is mended.
void mendCode(char* p) {
    const auto& map = textLayerMends();
    int value = 0;
    for (int k = 1; k <= 4; ++k) {
        const int digit = hexValue(p[k]);
        if (digit < 0) return;
        value = value * 16 + digit;
    }
    const auto it = map.find(char32_t(value));
    if (it == map.end()) return;
    static const char kDigits[] = "0123456789ABCDEF";
    for (int k = 0; k < 4; ++k) p[1 + k] = kDigits[(it.value() >> (12 - 4 * k)) & 0xF];
}

// Rewrites the destinations of one bfchar or bfrange block in place. Lines
// are "<src> <dst>", "<lo> <hi> [<dst> ...]" (the array may run on) and
// "<lo> <hi> <first>", which is mended only for a single code: a run that
// starts at a radical continues in the radicals.
void mendBlock(char* from, char* to, bool range) {
    bool inArray = false;
    int onLine = 0;
    char* codes[3] = {};
    for (char* p = from; p < to; ++p) {
        if (*p == '\n') {
            onLine = 0;
        } else if (*p == '[') {
            inArray = true;
        } else if (*p == ']') {
            inArray = false;
        } else if (*p == '<') {
            char* close = std::find(p, to, '>');
            if (close == to) return;
            if (inArray) {
                if (close - p == 5) mendCode(p);
            } else if (onLine < 3) {
                codes[onLine++] = close - p == 5 ? p : nullptr;
                if (!range && onLine == 2 && codes[1] != nullptr) mendCode(codes[1]);
                if (range && onLine == 3 && codes[0] != nullptr && codes[1] != nullptr &&
                    codes[2] != nullptr && std::equal(codes[0], codes[0] + 6, codes[1]))
                    mendCode(codes[2]);
            }
            p = close;
        }
    }
}

void mendBlocks(QByteArray& pdf, const QByteArray& begin, const QByteArray& end, bool range) {
    qsizetype at = 0;
    while ((at = pdf.indexOf(begin, at)) >= 0) {
        const qsizetype close = pdf.indexOf(end, at);
        if (close < 0) return;
        mendBlock(pdf.data() + at + begin.size(), pdf.data() + close, range);
        at = close;
    }
}

}  // namespace

QByteArray withIdeographsInTextLayer(QByteArray pdf) {
    mendBlocks(pdf, QByteArrayLiteral("beginbfrange"), QByteArrayLiteral("endbfrange"), true);
    mendBlocks(pdf, QByteArrayLiteral("beginbfchar"), QByteArrayLiteral("endbfchar"), false);
    return pdf;
}

QString writeFileBytes(const QString& path, const QByteArray& bytes) {
    return QString::fromStdString(writeFileSafely(
        path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QString writePdfFile(const QString& path, const QString& title, const QMarginsF& margins,
                     const std::function<void(QPdfWriter&)>& paint) {
    // Drawn into memory, mended, then written whole by the safe writer: a
    // full disk can never leave half a PDF over a good one.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("corecalc"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(margins, QPageLayout::Millimeter);
        paint(writer);
    }  // the writer finishes the PDF when it goes
    return writeFileBytes(path, withIdeographsInTextLayer(std::move(bytes)));
}

}  // namespace corecalc::ui
