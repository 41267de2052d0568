/*
 * Turns a font description into a QFont whose family list runs from the preferred family, through
 * known substitutes for 宋体 and 华文行楷, to general CJK fallbacks. Qt uses the first family in the
 * list that it finds; installDefaultFont applies a default FontSpec to the whole application.
 */
#include "ui/fonts.h"

#include <QApplication>
#include <QStringList>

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
    // Prepended after the substitutes are added, so the preferred name comes first; an empty
    // family adds no blank entry.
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
    QFont font;
    font.setFamilies(fallbackFamilies(desc.family));
    font.setPointSizeF(desc.points);
    font.setBold(desc.bold);
    return font;
}

void installDefaultFont() {
    QApplication::setFont(fontFor(FontSpec{}));
}

}  // namespace corecalc::ui
