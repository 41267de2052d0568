#pragma once
// 方案信息: who and what a design is for, as the 计算书's cover shows it. Kept
// in the design file ("info") and set by corecalc-batch's info step.

#include <array>
#include <string>
#include <string_view>

namespace corecalc {

struct ProjectInfo {
    std::string product;                 // 产品名称
    std::string model;                   // 型号规格
    std::string drawingNumber;           // 图号
    std::string stage;                   // 设计阶段
    std::string serial;                  // 编号
    std::string company;                 // 单位
    std::string designer, designerDate;  // 设计
    std::string checker, checkerDate;    // 校对
    std::string reviewer, reviewerDate;  // 审核
    std::string approver, approverDate;  // 批准

    bool operator==(const ProjectInfo& other) const;
    bool operator!=(const ProjectInfo& other) const { return !(*this == other); }
    bool empty() const { return *this == ProjectInfo{}; }
};

// One entry of the info object: its JSON key, its label on the cover and in
// the dialog, and whether it holds a date (yyyy-MM-dd).
struct ProjectInfoKey {
    const char* key;
    const char* label;
    bool date;
    std::string ProjectInfo::*member;
};

// Every entry in the order of the dialog and the file.
const std::array<ProjectInfoKey, 14>& projectInfoKeys();
const ProjectInfoKey* findProjectInfoKey(std::string_view key);

// Sets one entry; "" on success, else why not (unknown key, not a date, too
// long), in Chinese. The design file and the batch step both go through it.
std::string setInfoEntry(ProjectInfo& info, std::string_view key, const std::string& value);

// True for "" and for a real calendar date written yyyy-MM-dd.
bool isInfoDate(std::string_view text);
// The longest text an entry keeps: a cover line, not a document.
inline constexpr std::size_t kInfoTextLimit = 200;

}  // namespace corecalc
