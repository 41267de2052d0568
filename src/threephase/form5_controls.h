#pragma once
// Control names of the three-phase wound core window, by role. Row tables are
// indexed from 0: index i is step i + 1 of its table.

#include <array>

namespace corecalc::threephase {

constexpr int kSteps = 11;
using Column = std::array<const char*, kSteps>;

// ---- Inner-frame table: step 1 is wound next to the window.
constexpr Column rowNumber = {"Text1", "Text2", "Text3", "Text4",  "Text5", "Text6",
                              "Text7", "Text8", "Text9", "Text10", "Text11"};
constexpr Column stripWidth = {"Text13", "Text14", "Text15", "Text16", "Text17", "Text18",
                               "Text19", "Text20", "Text21", "Text22", "Text23"};
constexpr Column stackThickness = {"Text25", "Text26", "Text27", "Text28", "Text29", "Text30",
                                   "Text31", "Text32", "Text33", "Text34", "Text35"};
constexpr const char* innerWidth = "Text37";
constexpr const char* innerLength = "Text38";
constexpr const char* cornerRadius = "Text39";  // the window's radius, mm; the R column's row 1
// Corner radius of steps 2 to 11 (cm); step 1 has the window's radius.
constexpr std::array<const char*, kSteps - 1> stepCornerRadius = {"Text104", "Text105", "Text106", "Text107",
                                                                  "Text108", "Text109", "Text110", "Text111",
                                                                  "Text112", "Text113"};
constexpr Column stepPathLength = {"Text40", "Text47", "Text50", "Text53", "Text56", "Text59",
                                   "Text62", "Text65", "Text68", "Text71", "Text74"};
constexpr Column stepSection = {"Text41", "Text48", "Text51", "Text54", "Text57", "Text60",
                                "Text63", "Text66", "Text69", "Text72", "Text75"};
constexpr Column stepWeight = {"Text42", "Text49", "Text52", "Text55", "Text58", "Text61",
                               "Text64", "Text67", "Text70", "Text73", "Text76"};
constexpr const char* sectionTotal = "Text78";
constexpr const char* weightTotal = "Text79";

// ---- Outer-frame table: outer step m holds the strip of inner step 12 - m.
constexpr Column outerStripWidth = {"Text117", "Text118", "Text119", "Text120", "Text121", "Text122",
                                    "Text123", "Text124", "Text125", "Text126", "Text127"};
constexpr Column outerStackThickness = {"Text129", "Text130", "Text131", "Text132", "Text133", "Text134",
                                        "Text135", "Text136", "Text137", "Text138", "Text139"};
constexpr const char* outerWindowWidth = "Text12";
constexpr const char* outerWindowLength = "Text24";
constexpr Column outerCornerRadius = {"Text141", "Text142", "Text143", "Text144", "Text145", "Text146",
                                      "Text147", "Text148", "Text149", "Text150", "Text151"};
constexpr Column outerPathLength = {"Text153", "Text156", "Text159", "Text162", "Text91", "Text103",
                                    "Text114", "Text115", "Text116", "Text128", "Text140"};
constexpr Column outerSection = {"Text154", "Text157", "Text160", "Text163", "Text166", "Text169",
                                 "Text172", "Text175", "Text178", "Text181", "Text184"};
constexpr Column outerWeight = {"Text155", "Text158", "Text161", "Text164", "Text167", "Text170",
                                "Text173", "Text176", "Text179", "Text182", "Text185"};
constexpr const char* outerSectionTotal = "Text187";
constexpr const char* outerWeightTotal = "Text188";

// ---- Frame "计算结果": core results, stacking factor and material per width.
constexpr const char* meanPathLength = "Text43";
constexpr const char* effectiveSection = "Text44";
constexpr const char* totalWeight = "Text45";
constexpr const char* stackingFactor = "Text46";
constexpr Column materialWidth = {"Text80", "Text81", "Text82", "Text83", "Text84", "Text85",
                                  "Text86", "Text87", "Text88", "Text89", "Text90"};
constexpr Column materialWeight = {"Text92", "Text93", "Text94",  "Text95",  "Text96", "Text97",
                                   "Text98", "Text99", "Text100", "Text101", "Text102"};

// ---- Frame "电性能计算".
constexpr const char* primaryTotalVoltage = "Text191";
constexpr const char* primaryTurns = "Text192";
constexpr const char* noLoadCurrent = "Text193";
constexpr const char* supplyFrequency = "Text195";
constexpr const char* fluxDensity = "Text196";
constexpr const char* fieldStrength = "Text197";

// ---- Buttons.
constexpr const char* hiddenButton = "Command1";  // lies under the result frame, does nothing
constexpr const char* electricalButton = "Command2";
constexpr const char* geometryButton = "Command3";
constexpr const char* clearButton = "Command4";

}  // namespace corecalc::threephase
