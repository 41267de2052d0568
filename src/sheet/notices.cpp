/*
 * Holds the fixed table of standard notices and serves them by 1-based number or by NoticeId.
 * NoticeId values are used directly as those numbers, so the enum order and the table order must
 * match entry for entry. The table is built on first use and kept for the rest of the program.
 */
#include "sheet/notices.h"

#include <stdexcept>
#include <vector>

namespace corecalc {
namespace {

// Left empty, this is the nullopt title that the application's title replaces when the notice is
// shown.
const std::optional<std::string> kAppTitle;  // the application's title

// Function-local, so that no static initialiser elsewhere can see it unbuilt.
const std::vector<Notice>& table() {
    // There are 28 entries, in NoticeId order; number k is stored at index k - 1.
    static const std::vector<Notice> notices{
        {"数据不完整！", "提示"},
        {"  电源频率  没输入！", "数据不完整"},
        {"      叠片系数  没输入！\r\n< A料取0.97，B料取0.93 >", " 数据不完整"},
        {"铁芯规格没输入或没先确定！", "提示"},
        {"铁芯规格输入不完整！", "提示"},
        {"数据不完整，无法计算！", "提示"},
        {"材料级别没选择！", "警告"},
        {"  没有选择铁芯材料！", "对不起"},
        {"  没有提供功率容量！", "对不起"},
        {"  铁芯 “内径” 和 “外径” 数据不完整 ！", "对不起"},
        {"  铁芯 “高度” 和 “外径” 数据不完整 ！", "对不起"},
        {"  铁芯 “高度” 和 “内径” 数据不完整 ！", "对不起"},
        {"  没有计算铁芯截面积！", "对不起"},
        {"  铁芯尺寸数据不完整，无法计算 ！ ", "对不起"},
        {"  数据不完整，无法计算 ！ ", "对不起"},
        {" 感应电压  没输入！", kAppTitle},
        {"  电流  没输入！", kAppTitle},
        {"  数据不完整 ！", kAppTitle},
        {"  铁芯规格  没输入！", kAppTitle},
        {"     叠片系数  没有输入！\r\n< A料取0.97，B料取0.92 >", kAppTitle},
        {"   数据不完整！  ", kAppTitle},
        {"            叠片系数  没有输入！\r\n< 新料0.23厚以上取0.97，0.2厚以下取0.92 >", kAppTitle},
        {"            叠片系数  没有输入！\r\n< ----取 0.95，片厚0.23mm以下取 0.92 >", kAppTitle},
        {"            叠片系数  没有输入！\r\n< ----取 0.95 , 0.1mm厚料取0.90 >", kAppTitle},
        {" 数据不完整！", kAppTitle},
        {" 电源频率 没输入！", kAppTitle},
        {"     叠片系数  没输入！ \r\n A料一般取 0.95--0.97 之间 \r\n   如果是0.1mm厚料则取0.92 ", kAppTitle},
        {"    叠片系数  没输入！ \r\n A料一般取 0.95--0.98 之间 \r\n   如果是0.1厚料则取0.92 ", kAppTitle},
    };
    return notices;
}

}  // namespace

const Notice& standardNotice(int number) {
    // With 28 entries, 0 and 29 both throw.
    if (number < 1 || number > standardNoticeCount())
        throw std::out_of_range("no notice " + std::to_string(number));
    return table()[static_cast<std::size_t>(number - 1)];
}

const Notice& standardNotice(NoticeId id) {
    // The id's enum value is its notice number, so ids also go through the range check.
    return standardNotice(static_cast<int>(id));
}

int standardNoticeCount() {
    return static_cast<int>(table().size());
}

}  // namespace corecalc
