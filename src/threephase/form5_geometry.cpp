// Geometry pass of the three-phase wound core: two equal inner frames side by
// side, each wound on the window W × L with corner radius R, and one outer frame
// wound round the pair from the same strips in reverse order. Every result a
// later step uses is read back from its field, as the field keeps it.
#include "sheet/constants.h"
#include "sheet/form_sheet.h"
#include "threephase/form5_controls.h"
#include "threephase/form5_parts.h"

namespace corecalc::threephase {
namespace {

// 8 − 2π to two places: rounding the four corners of a rectangular winding to
// the radius ρ shortens its mean line by (8 − 2π)ρ.
const DecimalValue kCornerShortening = DecimalValue::literal("1.72");

// Build of the steps 0 .. end-1 of a thickness column, in cm: Σ t/10.
DecimalValue buildInCm(const FormSheet& s, const Column& thickness, int end) {
    DecimalValue sum;
    for (int i = 0; i < end; ++i) sum = sum + s.dec(thickness[i]) / 10;
    return sum;
}

// Sum of a column's cells as they stand.
DecimalValue columnSum(const FormSheet& s, const Column& cells) {
    DecimalValue sum;
    for (const char* cell : cells) sum = sum + s.dec(cell);
    return sum;
}

// Mean line of one step: half the step's own build (π t) round a window of
// (length + width + 4·build) half-perimeter, less the rounded corners.
DecimalValue stepPath(const DecimalValue& thickness, const DecimalValue& length, const DecimalValue& width,
                      const DecimalValue& build, const DecimalValue& radius) {
    return thickness * kPi / 10 + 2 * (length / 10 + width / 10 + 4 * build) - radius * kCornerShortening;
}

// Weight in kg from a section (cm²) and a path (cm) as their cells keep them.
void writeWeight(FormSheet& s, const char* weight, const char* section, const char* path) {
    s.writePlain(weight, kSteelDensity * s.dec(section) * s.dec(path) / 1000);
}

void fillMissingWindow(FormSheet& s) {
    for (const char* field : {innerWidth, innerLength, cornerRadius})
        if (s.empty(field)) s.writeText(field, "0");
}

// Each step's corner radius is the window's radius plus the build inside it.
void innerCornerRadii(FormSheet& s) {
    if (!s.empty(stackThickness[0]) && !s.empty(stackThickness[1]))
        s.writeResult(stepCornerRadius[0], s.dec(stackThickness[0]) / 10 + s.dec(cornerRadius) / 10);
    else
        s.writeText(stepCornerRadius[0], "0");
    for (int i = 2; i < kSteps; ++i) {
        if (s.empty(stackThickness[i]))
            s.writeText(stepCornerRadius[i - 1], "0");
        else
            s.writeResult(stepCornerRadius[i - 1], s.dec(stepCornerRadius[i - 2]) + s.dec(stackThickness[i - 1]) / 10);
    }
}

void innerPathLengths(FormSheet& s) {
    for (int i = 0; i < kSteps; ++i) {
        if (s.empty(stackThickness[i])) {
            s.writeText(stepPathLength[i], "0");
            continue;
        }
        const DecimalValue radius = i == 0 ? s.dec(cornerRadius) / 10 : s.dec(stepCornerRadius[i - 1]);
        s.writeResult(stepPathLength[i], stepPath(s.dec(stackThickness[i]), s.dec(innerLength), s.dec(innerWidth),
                                                  buildInCm(s, stackThickness, i), radius));
    }
}

// Net section in cm²: stacking factor × thickness × width (mm²) / 100.
void innerSectionsAndWeights(FormSheet& s) {
    for (int i = 0; i < kSteps; ++i) {
        if (!s.empty(stripWidth[i]) && !s.empty(stackThickness[i]) && !s.empty(stackingFactor))
            s.writePlain(stepSection[i], s.dec(stackingFactor) * s.dec(stackThickness[i]) * s.dec(stripWidth[i]) / 100);
        else
            s.writeText(stepSection[i], "0");
    }
    for (int i = 0; i < kSteps; ++i) writeWeight(s, stepWeight[i], stepSection[i], stepPathLength[i]);
    s.writePlain(sectionTotal, columnSum(s, stepSection));
    s.writePlain(weightTotal, columnSum(s, stepWeight));
}

// The outer frame starts with the step next to the middle of the build.
void copyToOuterFrame(FormSheet& s) {
    for (int m = 0; m < kSteps; ++m) s.writeText(outerStripWidth[m], s.text(stripWidth[kSteps - 1 - m]));
    for (int m = 0; m < kSteps; ++m) {
        const char* source = stackThickness[kSteps - 1 - m];
        s.writeText(outerStackThickness[m], s.empty(source) ? "0" : s.text(source));
    }
}

// Two inner frames side by side, each W + 2T' wide and L + 2T' long.
void outerWindow(FormSheet& s) {
    const DecimalValue build = columnSum(s, outerStackThickness);
    s.writePlain(outerWindowWidth, 2 * s.dec(innerWidth) + 4 * build);
    s.writePlain(outerWindowLength, s.dec(innerLength) + 2 * build);
}

// The outer frame is wound on the outer corner of the inner frames, whose
// radius is R + T'; each outer step adds the build of the ones inside it.
void outerCornerRadii(FormSheet& s) {
    const DecimalValue zero;
    for (int m = 0; m < kSteps; ++m) {
        if (s.dec(outerStackThickness[m]) != zero && s.dec(outerWindowWidth) != zero &&
            s.dec(outerWindowLength) != zero) {
            DecimalValue radius = s.dec(cornerRadius) + columnSum(s, outerStackThickness);
            for (int i = 0; i < m; ++i) radius = radius + s.dec(outerStackThickness[i]);
            s.writeResult(outerCornerRadius[m], radius / 10);
        } else {
            s.writeText(outerCornerRadius[m], "0");
        }
    }
}

void outerPathLengths(FormSheet& s) {
    const DecimalValue zero;
    for (int m = 0; m < kSteps; ++m) {
        const DecimalValue thickness = s.dec(outerStackThickness[m]);
        if (thickness == zero) {
            s.writeText(outerPathLength[m], "0");
            continue;
        }
        s.writeResult(outerPathLength[m],
                      stepPath(thickness, s.dec(outerWindowLength), s.dec(outerWindowWidth),
                               buildInCm(s, outerStackThickness, m), s.dec(outerCornerRadius[m])));
    }
}

void outerSectionsAndWeights(FormSheet& s) {
    for (int m = 0; m < kSteps; ++m) {
        if (!s.empty(outerStripWidth[m]) && !s.empty(stackingFactor))
            s.writePlain(outerSection[m],
                         s.dec(stackingFactor) * s.dec(outerStackThickness[m]) * s.dec(outerStripWidth[m]) / 100);
        else
            s.writeText(outerSection[m], "0");
    }
    for (int m = 0; m < kSteps; ++m) writeWeight(s, outerWeight[m], outerSection[m], outerPathLength[m]);
    // The outer frame holds the same strips as one inner frame.
    s.writeText(outerSectionTotal, s.text(sectionTotal));
    s.writePlain(outerWeightTotal, columnSum(s, outerWeight));
}

// A limb holds two inner-frame sections; the core weighs the outer frame plus
// two inner frames. Without step 1 there is no core to speak of.
void coreResults(FormSheet& s) {
    if (s.empty(stripWidth[0]) || s.empty(stackThickness[0])) {
        for (const char* field : {meanPathLength, effectiveSection, totalWeight}) s.writeText(field, "0");
        return;
    }
    s.writeResult(meanPathLength,
                  (s.dec(innerWidth) + s.dec(innerLength) + 4 * columnSum(s, outerStackThickness)) / 10);
    if (!s.empty(stackingFactor))
        s.writeResult(effectiveSection, s.dec(outerSectionTotal) + s.dec(sectionTotal));
    else
        s.notice(28);  // the pass goes on: paths and radii are still worth showing
    s.writeResult(totalWeight, s.dec(outerWeightTotal) + 2 * s.dec(weightTotal));
}

// Each strip width is wound once in the outer frame and once in each inner frame.
void materialWeights(FormSheet& s) {
    for (int k = 0; k < kSteps; ++k)
        s.writeResult(materialWeight[k], s.dec(outerWeight[kSteps - 1 - k]) + 2 * s.dec(stepWeight[k]));
}

}  // namespace

void computeGeometry(FormSheet& s) {
    fillMissingWindow(s);
    innerCornerRadii(s);
    innerPathLengths(s);
    innerSectionsAndWeights(s);
    copyToOuterFrame(s);
    outerWindow(s);
    for (int k = 0; k < kSteps; ++k) s.writeText(materialWidth[k], s.text(stripWidth[k]));
    outerCornerRadii(s);
    outerPathLengths(s);
    outerSectionsAndWeights(s);
    coreResults(s);
    materialWeights(s);
}

}  // namespace corecalc::threephase
