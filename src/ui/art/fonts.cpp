#include "ui/art/fonts.h"

#include <QApplication>
#include <QStringList>
#include <map>
#include <string>
#include <tuple>

namespace corecalc::ui {
namespace {

QStringList fallbackFamilies(const std::string& preferred) {
    QStringList families;
    if (preferred == "宋体")
        families << "SimSun"
                 << "NSimSun"
                 << "Noto Serif CJK SC"
                 << "AR PL UMing CN";
    if (preferred == "华文行楷")
        families << "STXingkai"
                 << "AR PL UKai CN"
                 << "Noto Serif CJK SC";
    if (!preferred.empty()) families.prepend(QString::fromStdString(preferred));
    families << "Noto Sans CJK SC"
             << "WenQuanYi Micro Hei"
             << "WenQuanYi Zen Hei"
             << "Droid Sans Fallback"
             << "DejaVu Sans";
    return families;
}

}  // namespace

QFont fontFor(const FontSpec& desc) {
    // A window asks for the same few fonts for each of its many controls.
    static std::map<std::tuple<double, bool, std::string>, QFont> made;
    const auto key = std::make_tuple(desc.points, desc.bold, desc.family);
    if (const auto it = made.find(key); it != made.end()) return it->second;
    QFont font;
    font.setFamilies(fallbackFamilies(desc.family));
    font.setPointSizeF(desc.points);
    font.setBold(desc.bold);
    // Unshaped text keeps each character's own glyph: shaped Latin runs of
    // the CJK faces use glyphs the PDF writer cannot map back, and their
    // digits would vanish from a PDF's text layer. Chinese and Latin need
    // no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    made.emplace(key, font);
    return font;
}

void installDefaultFont() {
    QApplication::setFont(fontFor(FontSpec{}));
}

}  // namespace corecalc::ui
