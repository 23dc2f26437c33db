// DlgFieldCropDesign.h --- the rotation editor's numeric inputs as data: where each stands, its label,
// unit, decimals and bounds, and the culture value it shows and stores.
#pragma once

#include "model/ClCulture.h"
#include "model/InputLimits.h"

#include <memory>
#include <vector>

// A culture value as a number, read and written in its own type.
struct CultureValue {
    double (*get)(const ClCulture&);
    void (*set)(ClCulture&, double);
};

// One numeric input of the culture frame, in `container` (index -1 for a plain control) at `top`
// twips; its label `lblParameter(labelIndex)` and unit `LblUnit(unitIndex)` (-1 for none) beside it.
// A `plain` input shows the culture's value with the standard culture's as its default.
struct CultureInput {
    const char* name;
    const char* container;
    int containerIndex;
    double top;
    double labelLeft;
    double labelWidth;
    double inputLeft;
    int labelIndex;
    const char* label;
    int unitIndex;
    const char* unit;
    int decimals;
    InputRange range;
    bool plain;
    CultureValue value;
};

// In the order the frame fills and stores them.
const std::vector<CultureInput>& cultureInputs();

// An input array over the product, the residues and (with three members) the roots of one of the
// culture's distributions; a row of the advanced frame's table.
struct DistrInput {
    const char* name;
    int labelIndex;
    const char* label;
    int members;
    int decimals;
    InputRange range;
    std::shared_ptr<typDistr> ClCulture::*distr;
};

const std::vector<DistrInput>& distrInputs();
