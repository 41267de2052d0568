#include "wound/step_arrangement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "sheet/form_sheet.h"
#include "wound/step_table.h"

namespace corecalc::wound {
namespace {

constexpr double kPi = 3.14159265358979323846;
// D in units stays below this, so that D² and every section sum fit in 64 bits.
constexpr std::int64_t kMaxDiameterUnits = 1'000'000'000;
// A range such as 1-1000/0.01 would be a list no workshop slits.
constexpr std::size_t kMaxWidths = 2000;
constexpr int kMaxScale = 6;
constexpr int kWidthLength = 5;      // the strip width entry's maximum length
constexpr int kThicknessLength = 6;  // the stack thickness entry's maximum length

// A non-negative decimal as typed: digits with an optional point.
struct Fixed {
    std::int64_t units = 0;
    int scale = 0;
};

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<Fixed> parseFixed(std::string_view text) {
    text = trim(text);
    Fixed fixed;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 15) return std::nullopt;
            fixed.units = fixed.units * 10 + (c - '0');
            if (point) ++fixed.scale;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    // Trailing zeros of the fraction change nothing but the common scale.
    while (fixed.scale > 0 && fixed.units % 10 == 0) {
        fixed.units /= 10;
        --fixed.scale;
    }
    return fixed;
}

// The value at another (larger or equal) scale; nullopt when it would not fit.
std::optional<std::int64_t> rescale(const Fixed& value, int scale) {
    const std::int64_t factor = pow10(scale - value.scale);
    if (value.units > std::numeric_limits<std::int64_t>::max() / factor) return std::nullopt;
    return value.units * factor;
}

DecimalValue toDecimal(std::int64_t units, int scale) {
    return DecimalValue::fromParts(false, 0, static_cast<std::uint64_t>(units), scale);
}

std::int64_t isqrt(std::int64_t x) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(x)));
    while (r > 0 && r * r > x) --r;
    while ((r + 1) * (r + 1) <= x) ++r;
    return r;
}

Notice arrangeNotice(const std::string& text) {
    return Notice{text, std::string("排阶")};
}

struct WidthList {
    std::vector<Fixed> widths;
    std::string problem;  // "" when read
};

// One item of a width list: a width, or a range A-B/S (A, A+S, ... up to B).
// Returns what is wrong with it, "" when added.
std::string addWidths(std::string_view item, std::vector<Fixed>& widths) {
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        const auto width = parseFixed(item);
        if (!width || width->units == 0) return "“" + std::string(item) + "” 不是有效的片宽";
        widths.push_back(*width);
        return "";
    }
    const std::string badRange = "“" + std::string(item) + "” 不是有效的片宽范围（写法如 30-200/5）";
    const std::size_t slash = item.find('/', dash);
    if (slash == std::string_view::npos) return badRange;
    const auto from = parseFixed(item.substr(0, dash));
    const auto to = parseFixed(item.substr(dash + 1, slash - dash - 1));
    const auto step = parseFixed(item.substr(slash + 1));
    if (!from || !to || !step || step->units == 0 || from->units == 0) return badRange;
    const int scale = std::max({from->scale, to->scale, step->scale});
    const auto a = rescale(*from, scale), b = rescale(*to, scale), s = rescale(*step, scale);
    if (!a || !b || !s || *a > *b) return badRange;
    if (static_cast<std::size_t>((*b - *a) / *s) >= kMaxWidths)
        return "片宽范围 “" + std::string(item) + "” 的片宽太多";
    for (std::int64_t w = *a; w <= *b; w += *s) widths.push_back(Fixed{w, scale});
    return "";
}

// Widths and ranges separated by commas (also the Chinese ones), semicolons
// or blanks.
WidthList parseWidths(std::string_view text) {
    WidthList list;
    std::string item;
    const auto flush = [&list, &item]() {
        if (!item.empty() && list.problem.empty()) list.problem = addWidths(item, list.widths);
        item.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            flush();
        } else if (text.compare(i, 3, "，") == 0 || text.compare(i, 3, "、") == 0 ||
                   text.compare(i, 3, "；") == 0) {
            flush();
            i += 2;
        } else {
            item += c;
        }
    }
    flush();
    if (list.problem.empty() && list.widths.size() > kMaxWidths) list.problem = "片宽太多";
    return list;
}

}  // namespace

std::variant<ArrangeInput, Notice> readArrangeRequest(const ArrangeRequest& request) {
    ArrangeInput input;
    if (trim(request.diameter).empty()) return arrangeNotice("圆直径 D 没输入！");
    const auto diameter = parseFixed(request.diameter);
    if (!diameter || diameter->units == 0)
        return arrangeNotice("圆直径 D “" + request.diameter + "” 不是有效的数字！");

    const auto count = parseFixed(request.count);
    if (!count || count->scale != 0 || count->units < 1 || count->units > kMaxArrangedSteps)
        return arrangeNotice("阶数 “" + request.count + "” 应为 1 到 11 的整数！");
    input.count = static_cast<int>(count->units);

    if (trim(request.thicknessStep).empty()) return arrangeNotice("叠厚步长（片厚）没输入！");
    const auto sheet = parseFixed(request.thicknessStep);
    if (!sheet || sheet->units == 0)
        return arrangeNotice("叠厚步长（片厚） “" + request.thicknessStep + "” 不是有效的数字！");

    if (!trim(request.stackingFactor).empty()) {
        const auto factor = parseFixed(request.stackingFactor);
        if (!factor || factor->units == 0 || factor->units > pow10(factor->scale))
            return arrangeNotice("叠片系数 “" + request.stackingFactor + "” 应在 0 和 1 之间！");
        input.stackingFactor = toDecimal(factor->units, factor->scale);
    }

    if (trim(request.widths).empty()) return arrangeNotice("现有片宽没输入！");
    const WidthList widths = parseWidths(request.widths);
    if (!widths.problem.empty()) return arrangeNotice(widths.problem + "！");
    if (widths.widths.empty()) return arrangeNotice("现有片宽没输入！");

    int scale = std::max(diameter->scale, sheet->scale);
    for (const Fixed& width : widths.widths) {
        const std::string text = toDecimal(width.units, width.scale).resultText();
        if (text.size() > kWidthLength)
            return arrangeNotice("片宽 " + text + " 超过 " + std::to_string(kWidthLength) +
                                 " 个字符，片宽栏填不下！");
        scale = std::max(scale, width.scale);
    }
    if (scale > kMaxScale) return arrangeNotice("小数位数太多（最多 6 位）！");
    input.scale = scale;
    const auto d = rescale(*diameter, scale);
    if (!d || *d > kMaxDiameterUnits) return arrangeNotice("圆直径 D 太大！");
    input.diameter = *d;
    const auto grid = rescale(*sheet, scale);
    if (!grid || *grid > input.diameter / 2) return arrangeNotice("叠厚步长（片厚）比圆半径还大！");
    input.sheet = *grid;

    for (const Fixed& width : widths.widths) {
        const std::int64_t w = *rescale(width, scale);
        if (w < input.diameter) input.widths.push_back(w);
    }
    if (input.widths.empty()) return arrangeNotice("没有比圆直径 D 窄的片宽！");
    std::sort(input.widths.begin(), input.widths.end(), std::greater<>());
    input.widths.erase(std::unique(input.widths.begin(), input.widths.end()), input.widths.end());
    return input;
}

Arrangement arrangeSteps(const ArrangeInput& input) {
    const std::int64_t d2 = input.diameter * input.diameter;
    // The most whole sheets a width allows from the centre line to its corners:
    // the largest m with w² + (2·m·s)² ≤ D². Widths that allow none are left out.
    std::vector<std::int64_t> widths, sheets;
    for (const std::int64_t w : input.widths) {
        const std::int64_t m = isqrt(d2 - w * w) / (2 * input.sheet);
        if (m > 0) {
            widths.push_back(w);
            sheets.push_back(m);
        }
    }
    // With the widths of a chain fixed, Σ w_k·t_k = Σ y_k·(w_k − w_(k+1)) (w_(n+1) = 0)
    // grows with every y_k, so each step reaches as far as its width allows.
    // best[k][j]: the largest Σ y_i·(w_i − w_next) over the first k−1 steps of a
    // chain of k steps whose k-th step is width j; the chain's section is that
    // plus y_j·w_j. Section values are in sheets × width units.
    const std::size_t m = widths.size();
    const int steps = input.count;
    constexpr std::int64_t kNone = -1;
    std::vector<std::vector<std::int64_t>> best(steps + 1, std::vector<std::int64_t>(m, kNone));
    std::vector<std::vector<int>> from(steps + 1, std::vector<int>(m, -1));
    std::int64_t top = 0;
    int topSteps = 0, topLast = -1;
    for (int k = 1; k <= steps; ++k) {
        for (std::size_t j = 0; j < m; ++j) {
            if (k == 1) {
                best[1][j] = 0;
            } else {
                for (std::size_t i = 0; i < j; ++i) {
                    // Each step must add stack: a narrower width reaching no
                    // further would be a step of no thickness.
                    if (best[k - 1][i] == kNone || sheets[i] >= sheets[j]) continue;
                    const std::int64_t value = best[k - 1][i] + sheets[i] * (widths[i] - widths[j]);
                    if (value > best[k][j]) {
                        best[k][j] = value;
                        from[k][j] = static_cast<int>(i);
                    }
                }
            }
            if (best[k][j] == kNone) continue;
            const std::int64_t section = best[k][j] + sheets[j] * widths[j];
            if (section > top) {
                top = section;
                topSteps = k;
                topLast = static_cast<int>(j);
            }
        }
    }

    std::vector<int> chain;
    for (int k = topSteps, j = topLast; k >= 1; j = from[k][j], --k) chain.push_back(j);
    std::reverse(chain.begin(), chain.end());

    Arrangement arrangement;
    arrangement.diameter = toDecimal(input.diameter, input.scale);
    std::int64_t reached = 0;
    for (const int j : chain) {
        const std::int64_t reach = sheets[j] * input.sheet;
        arrangement.steps.push_back({toDecimal(widths[j], input.scale),
                                     toDecimal(reach - reached, input.scale), toDecimal(reach, input.scale)});
        reached = reach;
    }
    // top is in sheets × width units; the section in mm² is top·s / 10^(2·scale).
    arrangement.halfSection = toDecimal(top, input.scale) * toDecimal(input.sheet, input.scale);
    const double d = arrangement.diameter.toDouble();
    arrangement.grossFill = 2 * arrangement.halfSection.toDouble() / (kPi * d * d / 4);
    return arrangement;
}

double bestFill(int n) {
    static constexpr std::array<double, kMaxArrangedSteps> kBest = {
        0.6366, 0.7869, 0.8510, 0.8860, 0.9079, 0.9228, 0.9337, 0.9419, 0.9483, 0.9534, 0.9576};
    if (n < 1 || n > kMaxArrangedSteps) throw std::out_of_range("bestFill: 1 to 11 steps");
    return kBest[n - 1];
}

std::optional<double> netFill(const Arrangement& arrangement, const std::optional<DecimalValue>& factor) {
    if (!factor) return std::nullopt;
    return arrangement.grossFill * factor->toDouble();
}

std::vector<StepTexts> tableTexts(const Arrangement& arrangement) {
    std::vector<StepTexts> rows;
    for (auto step = arrangement.steps.rbegin(); step != arrangement.steps.rend(); ++step)
        rows.push_back({step->width.resultText(), step->thickness.resultText()});
    return rows;
}

bool writeArrangement(FormSheet& sheet, const Arrangement& arrangement) {
    const std::vector<StepTexts> rows = tableTexts(arrangement);
    if (rows.empty()) {
        sheet.notice(arrangeNotice("没有一种片宽能在圆内叠上一片！"));
        return false;
    }
    for (const StepTexts& row : rows) {
        if (row.width.size() > kWidthLength) {
            sheet.notice(arrangeNotice("片宽 " + row.width + " 超过 5 个字符，片宽栏填不下！"));
            return false;
        }
        if (row.thickness.size() > kThicknessLength) {
            sheet.notice(arrangeNotice("叠厚 " + row.thickness + " 超过 6 个字符，叠厚栏填不下！"));
            return false;
        }
    }
    sheet.rememberForUndo("撤销排阶");
    for (int r = 0; r < kSteps; ++r) {
        const bool used = r < static_cast<int>(rows.size());
        sheet.writeText(stripWidth[r], used ? rows[r].width : "");
        sheet.writeText(stackThickness[r], used ? rows[r].thickness : "");
    }
    return true;
}

void arrangeStepTable(FormSheet& sheet, const ArrangeRequest& request) {
    const auto input = readArrangeRequest(request);
    if (const auto* notice = std::get_if<Notice>(&input)) return sheet.notice(*notice);
    writeArrangement(sheet, arrangeSteps(std::get<ArrangeInput>(input)));
}

bool hasStepTable(const WindowDesc& window) {
    return std::any_of(window.tabGroups.begin(), window.tabGroups.end(),
                       [](const TabGroup& group) { return group.name == kTabGroup; });
}

}  // namespace corecalc::wound
