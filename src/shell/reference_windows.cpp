/*
 * Builds the descriptions of the windows that do no calculation: the main window, the About
 * window, the calendar and the help and hint windows. Each factory starts from plainWindow with
 * one of three title-bar styles, then appends labels, lines, pictures and frames to decor and
 * buttons to buttons, placed in client pixels or, given a frame name, relative to that frame.
 * Every help window ends with a return button that closes the window it sits in, and the
 * stack-thickness hint hands over to its picture window by closing itself first.
 */
#include "shell/reference_windows.h"

#include <string>
#include <vector>

#include "corecalc/version.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"
#include "sheet/layout.h"

namespace corecalc {
namespace {

// The border and title-bar boxes of a window.
struct WindowStyle {
    Border border;
    bool minimizeBox;
    bool maximizeBox;
};
// A fixed border with no maximize box keeps these windows at the size their artwork and text were
// placed for; help windows can be resized but neither minimized nor maximized.
constexpr WindowStyle kFixedStyle{Border::FixedSingle, true, false};  // main window, about
constexpr WindowStyle kHelpStyle{Border::Sizable, false, false};      // help and hint windows
constexpr WindowStyle kResizableStyle{Border::Sizable, true, true};   // the calendar

// A window without fields: its name, caption, client size and style.
WindowDesc plainWindow(std::string name, std::string caption, int width, int height,
                       const WindowStyle& style) {
    WindowDesc w;
    w.name = std::move(name);
    w.caption = std::move(caption);
    w.clientWidth = width;
    w.clientHeight = height;
    w.border = style.border;
    w.minimizeBox = style.minimizeBox;
    w.maximizeBox = style.maximizeBox;
    return w;
}

WindowDesc helpWindow(std::string name, std::string caption, int width, int height) {
    return plainWindow(std::move(name), std::move(caption), width, height, kHelpStyle);
}

// Acts on the sheet it is given, so a return button closes the window it belongs to and no other.
void closeOwnWindow(FormSheet& s) {
    s.closeWindow();
}

// The "返 回" button that closes its window; Enter presses it.
ButtonSpec returnButton(std::string caption, Place place) {
    ButtonSpec desc = button("Command1", std::move(caption), std::move(place), closeOwnWindow);
    desc.isDefault = true;
    return desc;
}

// Lines of text one under the other.
void addLines(WindowDesc& w, const std::vector<std::string>& lines, int x, int y, int width, int step,
              FontSpec font = fontSpec(10.5), Rgb color = kDefaultColor) {
    // Each label is step - 4 pixels tall, leaving a 4 px gap; with y 20 and step 28 the labels sit
    // at 20 and 48, each 24 px high.
    for (const std::string& text : lines) {
        w.decor.push_back(label(text, at(x, y, width, step - 4), font, color));
        y += step;
    }
}

// Four segments in turn, top, right, bottom, left, each starting where the last ended, so the
// corners close.
void addRectangle(WindowDesc& w, int left, int top, int right, int bottom, Rgb color = kBlack) {
    w.decor.push_back(line(left, top, right, top, {}, color));
    w.decor.push_back(line(right, top, right, bottom, {}, color));
    w.decor.push_back(line(right, bottom, left, bottom, {}, color));
    w.decor.push_back(line(left, bottom, left, top, {}, color));
}

}  // namespace

WindowDesc makeMainWindow() {
    WindowDesc w = plainWindow("frmInputInfo", "Qalvero--铁芯计算系统", 774, 457, kFixedStyle);
    // The title artwork covers the client area; its sunken edge lies outside.
    w.decor.push_back(picture("title", at(-8, -8, 780, 462)));
    return w;
}

WindowDesc makeToroidStackingFactorsWindow() {
    WindowDesc w = helpWindow(help::kToroidStackingFactors, "帮助---环型铁芯叠片系数", 390, 195);
    // These two lines land at y 20 and 48; the continuation below starts at 76, the same 28 px
    // pitch, and at x 104 so it lines up under the A-core values.
    addLines(w, {"环 B 铁芯：  取 0.92 或 0.93", "环 A 铁芯：  0.23--0.35mm厚时取 0.97 或 0.975"}, 24, 20,
             360, 28);
    // The A-core entry goes on under its second column.
    addLines(w, {" 0.1mm厚时取 0.92 或 0.93", " 0.05--0.08mm厚时取 0.9 或 0.91"}, 104, 76, 280, 28);
    w.buttons.push_back(returnButton("返 回", at(148, 145, 94, 30)));
    return w;
}

WindowDesc makeStackThicknessHintWindow() {
    WindowDesc w = helpWindow(help::kStackThicknessHint, "提 示", 330, 130);
    w.decor.push_back(label("输入叠厚要按各种片宽总叠厚的一半来输入", at(8, 24, 314, 26), fontSpec(12)));
    ButtonSpec back = returnButton("返  回", at(40, 78, 100, 32));
    // Marked as cancel as well as default, so this hint answers Escape and Enter alike.
    back.isCancel = true;
    w.buttons.push_back(back);
    // The hint is closed before the picture window is opened, so the picture takes the hint's
    // place instead of opening on top of it.
    w.buttons.push_back(button("Command2", "帮  助", at(190, 78, 100, 32), [](FormSheet& s) {
        s.closeWindow();
        s.openWindow(help::kStackThicknessPicture);
    }));
    return w;
}

// How the stack thickness of each strip width is entered: the section of a
// stepped core, the same section cut in half, and the worked arithmetic.
WindowDesc makeStackThicknessPictureWindow() {
    WindowDesc w = helpWindow(help::kStackThicknessPicture, "叠厚图例", 661, 517);
    struct Step {
        const char* width;
        const char* thickness;  // total at this width
        const char* entered;    // half of what this width adds
        int halfWidth;          // px, schematic
        int halfHeight;         // px, 4 px a millimetre
    };
    // halfHeight is the total thickness at 4 px a millimetre over two, so 30 mm gives 60; entered
    // is half of what this width adds, so width 45 takes (40 - 30) / 2 = 5.0.
    const Step steps[] = {
        {"50", "30", "15", 110, 60},  {"45", "40", "5.0", 92, 80},  {"40", "45", "2.5", 74, 90},
        {"35", "50", "2.5", 56, 100}, {"20", "55", "2.5", 28, 110},
    };
    const FontSpec heading = fontSpec(12, true);

    // Left: the whole section, widths along the top, thicknesses down the left.
    const int cx = 220, cy = 180;
    w.decor.push_back(label(" 铁芯  截面图", at(150, 6, 160, 22), heading, kBlue));
    int column = 0;
    // Rectangles centred on (220, 180), widest and thinnest first, so the five nest into the
    // stepped section.
    for (const Step& step : steps) {
        addRectangle(w, cx - step.halfWidth, cy - step.halfHeight, cx + step.halfWidth, cy + step.halfHeight);
        const int right = cx + step.halfWidth;
        // The width sits centred over the rectangle's right edge at y 40, with a blue leader from
        // y 56 down to that rectangle's top.
        w.decor.push_back(label(step.width, at(right - 10, 40, 20, 16), {}, kDefaultColor, Align::Center));
        w.decor.push_back(line(right, 56, right, cy - step.halfHeight, {}, kBlue));
        // Thickness bars stand 16 px apart from x 24 (24, 40, 56, 72, 88), each as tall as its
        // rectangle, with its total above it.
        const int x = 24 + 16 * column++;
        w.decor.push_back(line(x, cy - step.halfHeight, x, cy + step.halfHeight, {}, kBlue));
        w.decor.push_back(label(step.thickness, at(x - 9, cy - step.halfHeight - 17, 18, 16), {},
                                kDefaultColor, Align::Center));
    }
    w.decor.push_back(label("片宽", at(cx + 122, 40, 40, 16)));
    w.decor.push_back(label("叠厚", at(20, cy + 116, 40, 16)));

    // Right: the section cut at the middle of the build, 6 px a millimetre.
    const int rx = 470, top = 60;
    w.decor.push_back(label(" 剖开  成一半", at(rx - 70, 6, 140, 22), heading, kRed));
    int depth = 0;
    for (const Step& step : steps) {
        // Band height follows the entered text at 6 px a millimetre: 15 gives 90, 5.0 gives 30,
        // anything else 15; a changed entered value needs this chain changed too.
        const int band = step.entered == std::string("15")    ? 90
                         : step.entered == std::string("5.0") ? 30
                                                              : 15;
        const int halfWidth = step.halfWidth * 4 / 5;
        // Each rectangle runs from the top to the running depth, so the bands stack downward with
        // bottoms at 90, 120, 135, 150 and 165.
        addRectangle(w, rx - halfWidth, top, rx + halfWidth, top + depth + band);
        w.decor.push_back(label(step.entered, at(rx + 96, top + depth + band / 2 - 8, 26, 16)));
        depth += band;
    }
    w.decor.push_back(line(rx + 126, top, rx + 126, top + depth));
    w.decor.push_back(line(rx + 120, top, rx + 126, top));
    w.decor.push_back(line(rx + 120, top + depth, rx + 126, top + depth));
    w.decor.push_back(label("输入叠厚", at(rx + 130, top + depth / 2 - 8, 56, 16)));

    w.buttons.push_back(returnButton("返   回", at(280, 296, 100, 30)));

    // Bottom: the arithmetic; a division sign stands in the gap before the "2".
    constexpr const char* kFrame = "Frame1";
    w.decor.push_back(frame(kFrame, "计算方法", at(20, 334, 620, 172), fontSpec(10.5, true)));
    // Each row is right-aligned to end at x 290 inside the frame; the short rule at 300 to 312
    // with the ':' over it forms the division sign, and the quotient follows at x 320.
    const char* const worked[][2] = {
        {"1.片宽 20mm 输入叠厚 = (55 - 50)", "2 = 2.5"}, {"2.片宽 35mm 输入叠厚 = (50 - 45)", "2 = 2.5"},
        {"3.片宽 40mm 输入叠厚 = (45 - 40)", "2 = 2.5"}, {"4.片宽 45mm 输入叠厚 = (40 - 30)", "2 = 5.0"},
        {"5.片宽 50mm 输入叠厚 = 30", "2 = 15"},
    };
    int y = 26;
    for (const auto& row : worked) {
        w.decor.push_back(
            label(row[0], at(40, y, 250, 22, kFrame), fontSpec(10.5), kDefaultColor, Align::Right));
        w.decor.push_back(line(300, y + 11, 312, y + 11, kFrame));
        w.decor.push_back(
            label(":", at(300, y + 1, 12, 16, kFrame), fontSpec(9, true), kDefaultColor, Align::Center));
        w.decor.push_back(label(row[1], at(320, y, 120, 22, kFrame), fontSpec(10.5)));
        y += 28;
    }
    return w;
}

WindowDesc makeRoCoreStackingFactorsWindow() {
    WindowDesc w = helpWindow(help::kRoCoreStackingFactors, "帮助---R型/O型铁芯系数", 329, 129);
    addLines(w, {"0.23--0.27mm厚时取 0.95", "0.3--0.35mm厚时取 0.96 "}, 60, 18, 260, 28);
    w.buttons.push_back(returnButton("返 回", at(118, 84, 94, 30)));
    return w;
}

WindowDesc makeStackingFactorsWindow() {
    WindowDesc w = helpWindow(help::kStackingFactors, "帮助--叠片系数", 364, 180);
    addLines(w,
             {"0.23--0.35mm厚时取 0.97 或 0.98", "0.1--0.2mm厚时取 0.92 或 0.93",
              "0.05--0.08mm厚时取 0.90 或 0.91"},
             44, 18, 300, 30);
    w.buttons.push_back(returnButton("返 回", at(135, 130, 94, 30)));
    return w;
}

WindowDesc makeCornerRadiusWindow() {
    WindowDesc w = helpWindow(help::kCornerRadius, "帮助---R角尺寸", 430, 230);
    // Two blue heading lines at y 10 and 34; the four rules follow from y 66 at 26 px, the last
    // ending at 166, above the button at 188.
    addLines(w, {"在客户没有规定内窗口R角大小的情况下，", "可以下方法自行设定R角尺寸："}, 16, 10, 400, 24,
             fontSpec(12), kBlue);
    addLines(w,
             {"1。窗口尺寸小于 20 X 20 mm以下的 R角 取 1mm",
              "2。窗口尺寸在 20 X 20 -- 35 X 35 mm之间的 R角 取 1.5mm",
              "3。窗口尺寸在 35 X 35 -- 65 X 65 mm之间的 R角 取 2.0mm",
              "4。窗口尺寸大于 65 X 65 mm以上的 R角 取 3.0mm"},
             16, 66, 410, 26, fontSpec(10));
    w.buttons.push_back(returnButton("返 回", at(168, 188, 94, 30)));
    return w;
}

WindowDesc makeAboutWindow() {
    WindowDesc w = plainWindow("Form8", "关于系统", 482, 281, kFixedStyle);
    w.decor.push_back(picture("about", at(0, 0, 482, 281)));
    DecorSpec note = label(
        "    本系统供铁芯车间设计室日常计算使用：环型、单相阶梯、三相、C型、R型、O型及电感铁芯的截面积、"
        "磁路长、重量、B 值、H 值和损耗，以及铁芯喷涂费用。全部数值按十进制精确计算，结果按各栏长度截取。",
        at(30, 28, 422, 150), fontSpec(12));
    // Set on the local copy before push_back, because push_back stores a copy and later changes to
    // note would not reach the window.
    note.wordWrap = true;
    w.decor.push_back(note);
    w.decor.push_back(label(std::string("corecalc ") + kVersion + " 版  铁芯计算系统 开发组",
                            at(120, 196, 340, 22), fontSpec(10.5), kBlue, Align::Right));
    w.decor.push_back(
        label("问题与建议请告知设计室技术组", at(160, 224, 300, 22), fontSpec(10.5), kBlue, Align::Right));
    return w;
}

WindowDesc makeCalendarWindow() {
    WindowDesc w = plainWindow("日期", "日历", 352, 290, kResizableStyle);
    w.decor.push_back(calendar("Calendar1", at(8, 8, 336, 168), fontSpec(8)));
    w.decor.push_back(label("corecalc 设计室提醒您：按期出图，准时投料", at(8, 190, 336, 24),
                            fontSpec(11, true, "宋体"), kBlue, Align::Center));
    w.decor.push_back(label("时间就是金钱与生命", at(8, 224, 336, 48), fontSpec(22, false, "华文行楷"),
                            kDarkRed, Align::Center));
    return w;
}

}  // namespace corecalc
