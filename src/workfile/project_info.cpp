/*
 * Keeps the fourteen project-information entries in one table of JSON key, label, date flag and
 * member pointer, so lookup, setting and comparison all work from the same list. setInfoEntry
 * finds an entry with findProjectInfoKey, checks dates with isInfoDate and length against
 * kInfoTextLimit, then writes through the member pointer. Equality ties all fourteen strings, and
 * empty() compares against a default-built value.
 */
#include "workfile/project_info.h"

#include <algorithm>
#include <tuple>

namespace corecalc {

bool ProjectInfo::operator==(const ProjectInfo& other) const {
    const auto tie = [](const ProjectInfo& i) {
        // Every member must appear here, or == and empty() would ignore it.
        return std::tie(i.product, i.model, i.drawingNumber, i.stage, i.serial, i.company, i.designer,
                        i.designerDate, i.checker, i.checkerDate, i.reviewer, i.reviewerDate, i.approver,
                        i.approverDate);
    };
    return tie(*this) == tie(other);
}

const std::array<ProjectInfoKey, 14>& projectInfoKeys() {
    // Built once on first call; findProjectInfoKey compares these key strings byte for byte with
    // the JSON keys.
    static const std::array<ProjectInfoKey, 14> keys{{
        {"product", "产品名称", false, &ProjectInfo::product},
        {"model", "型号规格", false, &ProjectInfo::model},
        {"drawingNumber", "图号", false, &ProjectInfo::drawingNumber},
        {"stage", "设计阶段", false, &ProjectInfo::stage},
        {"serial", "编号", false, &ProjectInfo::serial},
        {"company", "单位", false, &ProjectInfo::company},
        {"designer", "设计", false, &ProjectInfo::designer},
        {"designerDate", "设计日期", true, &ProjectInfo::designerDate},
        {"checker", "校对", false, &ProjectInfo::checker},
        {"checkerDate", "校对日期", true, &ProjectInfo::checkerDate},
        {"reviewer", "审核", false, &ProjectInfo::reviewer},
        {"reviewerDate", "审核日期", true, &ProjectInfo::reviewerDate},
        {"approver", "批准", false, &ProjectInfo::approver},
        {"approverDate", "批准日期", true, &ProjectInfo::approverDate},
    }};
    return keys;
}

const ProjectInfoKey* findProjectInfoKey(std::string_view key) {
    const auto& keys = projectInfoKeys();
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&](const ProjectInfoKey& k) { return key == k.key; });
    // Points into the static array, so it stays valid; nullptr for an unknown key.
    return it == keys.end() ? nullptr : &*it;
}

std::string setInfoEntry(ProjectInfo& info, std::string_view key, const std::string& value) {
    const ProjectInfoKey* entry = findProjectInfoKey(key);
    if (entry == nullptr) return "方案信息没有“" + std::string(key) + "”一项";
    // The date check runs before the length check, and only dates are checked for shape.
    if (entry->date && !isInfoDate(value))
        return std::string(entry->label) + "“" + value + "”不是 yyyy-MM-dd 格式的日期";
    if (value.size() > kInfoTextLimit)
        return std::string(entry->label) + "超过 " + std::to_string(kInfoTextLimit) + " 个字节";
    // The member is written only after every check passes, so a refused value leaves info
    // unchanged.
    info.*(entry->member) = value;
    return {};
}

bool isInfoDate(std::string_view text) {
    // An empty date is accepted so a date entry can be cleared.
    if (text.empty()) return true;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // Year, month or day of zero is refused; four digits cap the year at 9999.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A year divisible by 100 is leap only when it is also divisible by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month is 1 to 12 here, so month - 1 indexes kDays safely; February gains one day in a leap
    // year.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace corecalc
