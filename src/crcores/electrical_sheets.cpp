/*
 * Builds and runs the three electrical sheets that every core window of the family carries beside
 * its dimension group. Each sheet's button runs a compute function that reads the sheet's own
 * entries plus the shared geometry results meanPathLength, netSection and coreWeight, and writes
 * its results as text. A paired write function gives the same press as formulas for the report.
 * The layout helpers stack entry rows, a button and red result rows inside a frame at fixed
 * offsets, while the conversion sheet lays its fields out as one row of columns. The no-load and
 * conversion presses stop or write zeros while the geometry results are still empty, so the
 * geometry press normally comes first.
 */
#include "crcores/electrical_sheets.h"

#include "crcores/core_window.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"

namespace corecalc::crcores {
namespace {

// Each frame name is passed as the parent of every field and button of its sheet, so the
// coordinates used below are given within that frame.
constexpr const char* kNoLoadFrame = "Frame1";
constexpr const char* kCurrentTestFrame = "Frame2";
constexpr const char* kConversionFrame = "Frame3";

// No-load sheet.
constexpr Control primaryVoltage{"Text10", "primaryVoltage"};
constexpr Control primaryTurns{"Text11", "primaryTurns"};
constexpr Control noLoadCurrent{"Text12", "noLoadCurrent"};
constexpr Control noLoadLoss{"Text13", "noLoadLoss"};
constexpr Control supplyFrequency{"Text14", "supplyFrequency"};
constexpr Control fluxDensity{"Text15", "fluxDensity"};
constexpr Control fieldStrength{"Text16", "fieldStrength"};
constexpr Control specificLoss{"Text17", "specificLoss"};

// Current-test sheet.
constexpr Control testPrimaryTurns{"Text18", "testPrimaryTurns"};
constexpr Control secondaryTurns{"Text19", "secondaryTurns"};
constexpr Control inputCurrent{"Text20", "inputCurrent"};
constexpr Control inducedVoltage{"Text21", "inducedVoltage"};
constexpr Control testFluxDensity{"Text22", "testFluxDensity"};
constexpr Control testFieldStrength{"Text23", "testFieldStrength"};

// Conversion sheet.
constexpr Control givenFluxDensity{"Text24", "givenFluxDensity"};
constexpr Control givenFieldStrength{"Text25", "givenFieldStrength"};
constexpr Control givenTurns{"Text26", "givenTurns"};
constexpr Control givenFrequency{"Text27", "givenFrequency"};
constexpr Control givenSpecificLoss{"Text28", "givenSpecificLoss"};
constexpr Control derivedVoltage{"Text29", "derivedVoltage"};
constexpr Control derivedCurrent{"Text30", "derivedCurrent"};
constexpr Control totalIronLoss{"Text31", "totalIronLoss"};

// Entries of the two small sheets take at most six characters and their results seven; the
// conversion sheet sets neither limit.
constexpr int kEntryLength = 6;
constexpr int kResultLength = 7;

// Used when an early check fails, so the result fields show 0 rather than a figure left from an
// earlier press; fields not listed keep their text.
void writeZeros(FormSheet& s, std::initializer_list<const char*> fields) {
    for (const char* field : fields) s.writeText(field, "0");
}

// B from the transformer equation U = 4.44 f N B A / 10000 (A in cm²), H from
// the no-load current (mA) over the path, and the loss per kilogram.
void computeNoLoad(FormSheet& s) {
    // Missing voltage or turns zeroes all three results, whereas a missing frequency raises a
    // notice and leaves the results as they were.
    if (s.anyEmpty({primaryVoltage, primaryTurns}))
        return writeZeros(s, {fluxDensity, fieldStrength, specificLoss});
    if (s.empty(supplyFrequency)) return s.noticeMissing(NoticeId::CoreFrequencyMissing, supplyFrequency);
    if (s.empty(netSection)) return;  // no geometry yet: nothing to work on
    s.writeResult(fluxDensity, fluxDensityFromVoltage(s.dec(primaryVoltage), s.dec(supplyFrequency),
                                                      s.dec(primaryTurns), s.dec(netSection)));
    // B has already been written, so with the path or current missing the sheet shows a fresh B
    // beside H and loss from an earlier press.
    if (s.anyEmpty({meanPathLength, noLoadCurrent})) return;
    s.writeResult(fieldStrength, magnetisingFieldFromMilliamps(s.dec(primaryTurns), s.dec(noLoadCurrent),
                                                               s.dec(meanPathLength)));
    if (s.anyEmpty({coreWeight, noLoadLoss})) return;
    // Loss per kilogram, e.g. 20 W over a 4 kg core gives 5 W/kg.
    s.writeResult(specificLoss, s.dec(noLoadLoss) / s.dec(coreWeight));
}

// H from the current fed into the primary (A), B from the voltage induced in
// the secondary (mV) at 50 Hz.
void computeCurrentTest(FormSheet& s) {
    // Missing turns zero both results; a missing input current only raises a notice and writes
    // nothing.
    if (s.anyEmpty({testPrimaryTurns, secondaryTurns}))
        return writeZeros(s, {testFluxDensity, testFieldStrength});
    if (s.empty(inputCurrent)) return s.noticeMissing(NoticeId::CurrentMissing, inputCurrent);
    s.writeResult(testFieldStrength,
                  magnetisingField(s.dec(testPrimaryTurns), s.dec(inputCurrent), s.dec(meanPathLength)));
    // H is written before this check, so a missing induced voltage leaves a fresh H beside the
    // previous B.
    if (s.empty(inducedVoltage)) return s.noticeMissing(NoticeId::InducedVoltageMissing, inducedVoltage);
    s.writeResult(testFluxDensity,
                  currentTestFluxDensity(s.dec(inducedVoltage), s.dec(secondaryTurns), s.dec(netSection)));
}

// The transformer equation run forwards: the test voltage and current (mA)
// that give the core a chosen B and H, and the total loss at a chosen W/kg.
void computeConversion(FormSheet& s) {
    // Without geometry all three results read 0; without the four givens only voltage and current
    // are zeroed, and the total loss keeps its previous text.
    if (s.anyEmpty({meanPathLength, netSection, coreWeight}))
        return writeZeros(s, {derivedVoltage, derivedCurrent, totalIronLoss});
    if (s.anyEmpty({givenFluxDensity, givenFieldStrength, givenTurns, givenFrequency}))
        return writeZeros(s, {derivedVoltage, derivedCurrent});
    s.writeResult(derivedVoltage, voltageForFluxDensity(s.dec(netSection), s.dec(givenTurns),
                                                        s.dec(givenFluxDensity), s.dec(givenFrequency)));
    // The factor 1000 turns the returned figure into the mA the column is headed with, e.g. 0.25
    // becomes 250.
    s.writeResult(derivedCurrent,
                  1000 * currentForMagnetisingField(s.dec(givenFieldStrength), s.dec(meanPathLength),
                                                    s.dec(givenTurns)));
    // Total loss is the given W/kg times the core weight, e.g. 1.2 × 3 kg = 3.6 W; with no given
    // loss it reads 0 rather than keeping an old figure.
    if (!s.empty(givenSpecificLoss))
        s.writeResult(totalIronLoss, s.dec(givenSpecificLoss) * s.dec(coreWeight));
    else
        s.writeText(totalIronLoss, "0");
}

// ---- The three presses written out, in the grouping of the code above.

WrittenCalculation sheetSymbols(const char* title, std::string basis) {
    // Declares l, S and G bound to the three geometry result fields, shared by all three written
    // forms; each caller then adds its own symbols and lines.
    WrittenCalculation c;
    c.title = title;
    c.basis = std::move(basis);
    c.field("l", "平均磁路长度", "cm", meanPathLength)
        .field("S", "净截面积", "cm²", netSection)
        .field("G", "铁芯重量", "kg", coreWeight);
    return c;
}

// Returns at the same checks on turns, section, path and current, and weight and loss that
// computeNoLoad makes, so the report gets no line for a value the press would not have reached.
WrittenCalculation writeNoLoad(const FormSheet& s) {
    WrittenCalculation c =
        sheetSymbols("空载试验计算", std::string(kTransformerEquationBasis) +
                                         " H = N·I₀ / l（I₀ 单位 mA）；单位铁损 = 空载损耗 / 重量。");
    c.field("U_{1}", "初级电压", "V", primaryVoltage)
        .field("N_{1}", "初级匝数", "", primaryTurns)
        .field("I_{0}", "空载电流", "mA", noLoadCurrent)
        .field("P_{0}", "空载损耗", "W", noLoadLoss)
        .field("f", "电源频率", "Hz", supplyFrequency)
        .field("B", "B 值", "T", fluxDensity)
        .field("H", "H 值", "A/cm", fieldStrength)
        .field("p", "铁损", "W/kg", specificLoss);
    // The same three zeros that writeZeros gives for missing voltage or turns.
    if (s.anyEmpty({primaryVoltage, primaryTurns})) return c.line("B", "0").line("H", "0").line("p", "0");
    if (s.empty(netSection)) return c;
    c.line("B", writtenFluxDensityFromVoltage("U_{1}", "f", "N_{1}", "S"));
    if (s.anyEmpty({meanPathLength, noLoadCurrent})) return c;
    c.line("H", writtenMagnetisingFieldFromMilliamps("N_{1}", "I_{0}", "l"));
    if (s.anyEmpty({coreWeight, noLoadLoss})) return c;
    return c.line("p", "P_{0} ÷ G");
}

WrittenCalculation writeCurrentTest(const FormSheet& s) {
    WrittenCalculation c = sheetSymbols("电流法测试计算", kCurrentTestBasis);
    // Symbols of their own: the same window shows the no-load sheet's N₁, B
    // and H and the conversion's U and I beside these.
    c.field("N_{p}", "初级匝数（电流法）", "", testPrimaryTurns)
        .field("N_{s}", "次级匝数", "", secondaryTurns)
        .field("I_{p}", "输入电流", "A", inputCurrent)
        .field("U_{s}", "感应电压", "mV", inducedVoltage)
        .field("B_{i}", "B 值（电流法）", "T", testFluxDensity)
        .field("H_{i}", "H 值（电流法）", "A/cm", testFieldStrength);
    // Only the turns are checked here; with both present the H and B lines are written whatever
    // the current and induced voltage hold.
    if (s.anyEmpty({testPrimaryTurns, secondaryTurns})) return c.line("B_{i}", "0").line("H_{i}", "0");
    return c.line("H_{i}", writtenMagnetisingField("N_{p}", "I_{p}", "l"))
        .line("B_{i}", writtenCurrentTestFluxDensity("U_{s}", "N_{s}", "S"));
}

WrittenCalculation writeConversion(const FormSheet& s) {
    WrittenCalculation c = sheetSymbols("根据 B 值/H 值换算电压电流",
                                        std::string(kTransformerEquationBasis) +
                                            " 电流 I = H·l / N × 1000（mA）；总铁损 = 单位铁损 × 重量。");
    c.field("B′", "给定 B 值", "T", givenFluxDensity)
        .field("H′", "给定 H 值", "A/cm", givenFieldStrength)
        .field("N", "匝数", "", givenTurns)
        .field("f′", "给定频率", "Hz", givenFrequency)
        .field("p′", "给定单位铁损", "W/kg", givenSpecificLoss)
        .field("U", "电压", "V", derivedVoltage)
        .field("I", "电流", "mA", derivedCurrent)
        .field("P", "总铁损", "W", totalIronLoss);
    // The two early exits of computeConversion, zeroing the same results; with geometry present
    // but givens missing, P gets no line.
    if (s.anyEmpty({meanPathLength, netSection, coreWeight}))
        return c.line("U", "0").line("I", "0").line("P", "0");
    if (s.anyEmpty({givenFluxDensity, givenFieldStrength, givenTurns, givenFrequency}))
        return c.line("U", "0").line("I", "0");
    c.line("U", writtenVoltageForFluxDensity("S", "N", "B′", "f′"))
        .line("I", "1000 × (" + writtenCurrentForMagnetisingField("H′", "l", "N") + ")");
    return c.line("P", s.empty(givenSpecificLoss) ? "0" : "p′ × G");
}

// Rows of a small sheet, inside its frame.
constexpr int kFirstRowY = 16;
constexpr int kRowPitch = 27;
constexpr int kRowHeight = 24;
// 16 + 5 × 27 + 2 = 153: the five no-load rows sit at 16, 43, 70, 97 and 124, so the button starts
// just below the fifth row's pitch.
constexpr int kButtonY = kFirstRowY + 5 * kRowPitch + 2;  // under the longer (no-load) column of entries
constexpr int kButtonHeight = 28;
// Results begin at 153 + 28 + 8 = 189 and follow at 216 and 243.
constexpr int kFirstResultY = kButtonY + kButtonHeight + 8;

// The rows' units are "" for none.
void addEntryRows(WindowDesc& w, const char* frameName, std::initializer_list<LabelledField> rows) {
    // Label at x 6, field at 68 and 60 wide, unit label at 132; rows without a unit keep the same
    // label and field rects with an empty unit rect.
    const LabelledRow withUnit{{6, 3, 60, 18}, {68, 0, 60, kRowHeight}, {132, 3, 28, 18}};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}};
    int y = kFirstRowY;
    // Each row is taken by value, so the maxLength set here does not touch the caller's list.
    for (LabelledField row : rows) {
        row.maxLength = kEntryLength;
        // The first character of the unit picks the look; the caption from captionOf names the
        // field in notices, with the unit only when one is given.
        addLabelledField(w, row, FieldKind::Entry, *row.unit ? withUnit : withoutUnit, 0, y, frameName)
            .caption = captionOf(row);
        y += kRowPitch;
    }
}

void addResultRows(WindowDesc& w, const char* frameName, int frameWidth,
                   std::initializer_list<LabelledField> rows) {
    // The field ends 8 px inside the frame's right edge: a 200 px frame puts it at x 114 to 192.
    const LabelledRow look{{6, 3, 72, 18}, {frameWidth - 86, 0, 78, kRowHeight}, {}};
    int y = kFirstResultY;
    for (LabelledField row : rows) {
        row.maxLength = kResultLength;
        addLabelledField(w, row, FieldKind::Result, look, 0, y, frameName).textColor = kRed;
        y += kRowPitch;
    }
}

// The written form is attached through buttons.back(), so it must come straight after this sheet's
// button is pushed; the button spans the frame's width less 8 px each side.
void addSmallSheet(WindowDesc& w, const char* frameName, const Rect& frameRect, const char* buttonName,
                   const char* buttonCaption, Action action, WrittenForm written,
                   std::initializer_list<LabelledField> entries,
                   std::initializer_list<LabelledField> results) {
    w.decor.push_back(frame(frameName, "", at(frameRect.x, frameRect.y, frameRect.w, frameRect.h)));
    addEntryRows(w, frameName, entries);
    w.buttons.push_back(button(buttonName, buttonCaption,
                               at(8, kButtonY, frameRect.w - 16, kButtonHeight, frameName),
                               std::move(action)));
    w.buttons.back().written = std::move(written);
    addResultRows(w, frameName, frameRect.w, results);
}

void addNoLoadSheet(WindowDesc& w, const Rect& frameRect) {
    addSmallSheet(w, kNoLoadFrame, frameRect, "Command2", "确   认", computeNoLoad, writeNoLoad,
                  {
                      {primaryVoltage, "初级电压", "V"},
                      {primaryTurns, "初级匝数", "Ts"},
                      {noLoadCurrent, "空载电流", "mA"},
                      {noLoadLoss, "空载损耗", "W"},
                      {supplyFrequency, "电源频率", ""},
                  },
                  {
                      {fluxDensity, "B 值（T）", ""},
                      {fieldStrength, "H值(A/cm)", ""},
                      {specificLoss, "铁损(W/kg)", ""},
                  });
}

void addCurrentTestSheet(WindowDesc& w, const Rect& frameRect) {
    addSmallSheet(w, kCurrentTestFrame, frameRect, "Command3", "确   认", computeCurrentTest,
                  writeCurrentTest,
                  {
                      {testPrimaryTurns, "初级匝数", "Ts"},
                      {secondaryTurns, "次级匝数", "Ts"},
                      {inputCurrent, "输入电流", "A"},
                      {inducedVoltage, "感应电压", "mV"},
                  },
                  {
                      {testFluxDensity, "B 值（T）", ""},
                      {testFieldStrength, "H值(A/cm)", ""},
                  });
}

// One row of headed columns: five entries, then three results that the user
// may read but not type into (plain text on grey, no length limit).
void addConversionSheet(WindowDesc& w, const Rect& frameRect) {
    w.decor.push_back(frame(kConversionFrame, "根据B值/H值换算电压电流",
                            at(frameRect.x, frameRect.y, frameRect.w, frameRect.h)));
    const LabelledField columns[] = {
        {givenFluxDensity, "B 值", ""},      {givenFieldStrength, "H 值", ""},
        {givenTurns, "匝 数", ""},           {givenFrequency, "频 率", ""},
        {givenSpecificLoss, "损耗W/kg", ""}, {derivedVoltage, "电 压(V)", ""},
        {derivedCurrent, "电流(mA)", ""},    {totalIronLoss, "总铁损 W", ""},
    };
    // Entries hold short figures; the results may run to many digits, so
    // they get the wider columns.
    constexpr int kEntries = 5;
    constexpr int kResults = 3;
    constexpr int kEntryPitch = 58;
    // A 530 px frame gives (530 − 16 − 290) / 3 = 74 px per result column; integer division leaves
    // any remainder unused at the right.
    const int resultPitch = (frameRect.w - 16 - kEntries * kEntryPitch) / kResults;
    int x = 8;
    for (int i = 0; i < kEntries + kResults; ++i) {
        const bool entry = i < kEntries;
        const int pitch = entry ? kEntryPitch : resultPitch;
        // Label at y 24 spanning the column, field at y 44 inset 3 px each side, both centred.
        const LabelledRow above{{0, 24, pitch, 18}, {3, 44, pitch - 6, kRowHeight}, {}, Align::Center};
        addLabelledField(w, columns[i], entry ? FieldKind::Entry : FieldKind::Result, above, x, 0,
                         kConversionFrame);
        x += pitch;
    }
    // Three fifths of the frame, centred: 530 px wide gives a 318 px button at x 106.
    const int buttonWidth = 3 * frameRect.w / 5;
    w.buttons.push_back(button("Command4", "确    定",
                               at((frameRect.w - buttonWidth) / 2, 80, buttonWidth, 30, kConversionFrame),
                               computeConversion));
    w.buttons.back().written = writeConversion;
    // Only the five entries are in the ring; the three results are skipped.
    navigationRing(w, {givenFluxDensity, givenFieldStrength, givenTurns, givenFrequency, givenSpecificLoss});
}

}  // namespace

// Each sheet appends to the window's frames and buttons, so Command2, Command3 and Command4 follow
// whatever the window already holds, in this order.
void addElectricalSheets(WindowDesc& window, const SheetsPlacement& placement) {
    addNoLoadSheet(window, placement.noLoadFrame);
    addCurrentTestSheet(window, placement.currentTestFrame);
    addConversionSheet(window, placement.conversionFrame);
}

// Built once on first call and returned by reference; order follows the rows top to bottom,
// no-load then current test, and the conversion entries are left out as they have their own ring.
const std::vector<std::string>& electricalRingFields() {
    static const std::vector<std::string> fields{primaryVoltage, primaryTurns,    noLoadCurrent,
                                                 noLoadLoss,     supplyFrequency, testPrimaryTurns,
                                                 secondaryTurns, inputCurrent,    inducedVoltage};
    return fields;
}

}  // namespace corecalc::crcores
