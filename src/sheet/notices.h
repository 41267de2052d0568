#pragma once
// Warning notices: a text (lines joined by "\r\n") and a title, or none for the
// application's title.

#include <optional>
#include <string>

namespace corecalc {

inline constexpr const char* kApplicationTitle = "铁芯计算系统";

struct Notice {
    std::string text;
    std::optional<std::string> title;  // nullopt: the application's title

    friend bool operator==(const Notice& a, const Notice& b) {
        return a.text == b.text && a.title == b.title;
    }
};

// The system's standard notices, numbered from 1 in this order; several say
// the same thing in the words and title of the window family that shows them.
enum class NoticeId {
    DataIncomplete = 1,                       // 数据不完整！
    FrequencyMissing,                         // 电源频率 没输入！
    ToroidStackingFactorMissing,              // 叠片系数 没输入！ A 0.97, B 0.93
    CoreSizeNotSet,                           // 铁芯规格没输入或没先确定！
    CoreSizeIncomplete,                       // 铁芯规格输入不完整！
    CannotComputeIncomplete,                  // 数据不完整，无法计算！
    GradeNotChosen,                           // 材料级别没选择！
    MaterialNotChosen,                        // 没有选择铁芯材料！
    PowerMissing,                             // 没有提供功率容量！
    InnerAndOuterDiameterMissing,             // 铁芯 “内径” 和 “外径” 数据不完整 ！
    HeightAndOuterDiameterMissing,            // 铁芯 “高度” 和 “外径” 数据不完整 ！
    HeightAndInnerDiameterMissing,            // 铁芯 “高度” 和 “内径” 数据不完整 ！
    SectionNotComputed,                       // 没有计算铁芯截面积！
    CoreDimensionsIncomplete,                 // 铁芯尺寸数据不完整，无法计算 ！
    DataIncompleteCannotCompute,              // 数据不完整，无法计算 ！ (对不起)
    InducedVoltageMissing,                    // 感应电压 没输入！
    CurrentMissing,                           // 电流 没输入！
    TestDataIncomplete,                       // 数据不完整 ！
    CoreSizeMissing,                          // 铁芯规格 没输入！
    CurrentTransformerStackingFactorMissing,  // 叠片系数 没有输入！ A 0.97, B 0.92
    CurrentTransformerDataIncomplete,         // 数据不完整！
    CCoreStackingFactorMissing,               // 叠片系数 没有输入！ 0.97 / 0.92 by thickness
    RCoreStackingFactorMissing,               // 叠片系数 没有输入！ 0.95 / 0.92
    OCoreStackingFactorMissing,               // 叠片系数 没有输入！ 0.95 / 0.90
    CoreDataIncomplete,                       // 数据不完整！ (C, R and O cores)
    CoreFrequencyMissing,                     // 电源频率 没输入！ (C, R and O cores)
    SteppedCoreStackingFactorMissing,         // 叠片系数 没输入！ 0.95--0.97
    ThreePhaseStackingFactorMissing,          // 叠片系数 没输入！ 0.95--0.98
};

const Notice& standardNotice(NoticeId id);
// The same by number, 1 up to the last notice; throws std::out_of_range otherwise.
const Notice& standardNotice(int number);
// How many standard notices there are.
int standardNoticeCount();

}  // namespace corecalc
