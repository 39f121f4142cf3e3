// The RQ4870/RQ4871 calculator window.
#include "windows/layout_builders.h"

#include <array>

namespace ledbuck::ui {

namespace {

using namespace rows;
using A = Alignment;
using C = ColourRole;
using F = FontStyle;

// Describes the second calculator window as constant data and looks up a window's layout by name.
// The rows below are gathered into kLayout, which Main02Layout hands out; CalculatorLayouts lists
// it beside the first window's layout, and LayoutFor searches that list for a product. Positions
// and sizes are in twips: Label1 ends at -120 + 1455 = 1335, 105 before Text1 at 1440, which ends
// at 1935, 105 before its unit at 2040. Moving a box therefore means moving its caption and unit
// too. The number after the four measures is different in each row.
constexpr auto kControls = std::to_array<ControlRow>({
    // Input column; Label1 starts left of the client area, its right-aligned
    // text ends inside it. The captions end 105 twips before their boxes
    // and the units begin 105 twips after them, as in the RQ4860 window.
    Caption("Label1", QT_TRANSLATE_NOOP("CalculatorLayout", "最高输入电压"), -120, 120, 1455, 255, 0, A::Right, F::Arial825),
    Caption("Label1_2", QT_TRANSLATE_NOOP("CalculatorLayout", "最高LED电压"), 0, 480, 1335, 255, 1, A::Right, F::Arial825),
    Caption("Label1_3", QT_TRANSLATE_NOOP("CalculatorLayout", "LED电流"), 240, 840, 1095, 255, 2, A::Right, F::Arial825),
    Caption("Label1_4", QT_TRANSLATE_NOOP("CalculatorLayout", "调光频率"), 120, 1200, 1215, 255, 3, A::Right, F::Arial825),
    Unit("Label1_5", "V", InputBox::Text1, 2040, 120, 255, 255, 8, F::Arial825),
    Unit("Label1_6", "V", InputBox::Text2, 2040, 480, 255, 255, 9, F::Arial825),
    Unit("Label1_7", "A", InputBox::Text3, 2040, 840, 375, 255, 10, F::Arial825),
    Unit("Label1_8", "kHz", InputBox::Text4, 2040, 1200, 375, 255, 11, F::Arial825),
    TextBox("Text1", InputBox::Text1, 1440, 120, 495, 285, 4, "最高输入电压"),
    TextBox("Text2", InputBox::Text2, 1440, 480, 495, 285, 5, "最高LED电压"),
    TextBox("Text3", InputBox::Text3, 1440, 840, 495, 285, 6, "LED电流"),
    TextBox("Text4", InputBox::Text4, 1440, 1200, 495, 285, 7, "调光频率"),
    Button("Command1", Role::Calculate, QT_TRANSLATE_NOOP("CalculatorLayout", "试算"), 120, 1560, 975, 375, 12),
    Button("Command2", Role::Clear, QT_TRANSLATE_NOOP("CalculatorLayout", "清除"), 1200, 1560, 975, 375, 13),
    Frame("Frame1", QT_TRANSLATE_NOOP("CalculatorLayout", "试算记录"), 120, 2160, 2295, 1215, 14),
    RecordList("List1", 120, 2400, 2295, 3000, 15),
    Button("Command3", Role::ClearRecords, QT_TRANSLATE_NOOP("CalculatorLayout", "清除记录"), 120, 5520, 2295, 375, 16),
    Picture("Picture1", 2640, 0, 13575, 6255, 17),

    // On the schematic.
    Result("Label2", ResultLabel::Label2, 8400, 1800, 1215, 255, 19, C::BrightGreen),
    Result("Label3", ResultLabel::Label3, 8400, 2040, 1215, 255, 20, C::BrightGreen),
    Result("Label4", ResultLabel::Label4, 8400, 3240, 1815, 255, 21, C::BrightGreen),
    Result("Label5", ResultLabel::Label5, 8400, 3480, 1815, 255, 22, C::BrightGreen),
    Result("Label6", ResultLabel::Label6, 8400, 3720, 1815, 255, 23, C::BrightGreen),
    Result("Label14", ResultLabel::Label14, 8400, 3960, 1815, 255, 31, C::BrightGreen),
    Result("Label9", ResultLabel::Label9, 4800, 4440, 1815, 255, 26, C::BrightGreen),
    Result("Label10", ResultLabel::Label10, 4800, 4680, 1815, 255, 27, C::BrightGreen),
    Result("Label12", ResultLabel::Label12, 2640, 2160, 1695, 255, 29, C::BrightGreen, A::Right),
    Result("Label13", ResultLabel::Label13, 2640, 2400, 1695, 255, 30, C::BrightGreen, A::Right),
    Result("Label16", ResultLabel::Label16, 10560, 1800, 1815, 255, 33, C::BrightGreen),
    PartValue("Label1_9", "1uF", 3240, 3360, 255, 375, 18, C::BrightGreen),
    Result("Label15", ResultLabel::Label15, 240, 5760, 2055, 255, 32, C::Red),
    // No MOSFET in this circuit: these draw in button text on black, unseen.
    OnPicture("Label11", "Label11", 10680, 5280, 1815, 255, 28, C::ButtonText, A::Left, F::Dialog),
    OnPicture("Label7", "Label7", 10680, 5520, 1815, 255, 24, C::ButtonText, A::Left, F::Dialog),
    Result("Label8", ResultLabel::Label8, 10680, 5760, 1815, 255, 25, C::ButtonText, A::Left, F::Dialog),

    // Contact block.
    // The service's label may grow well short of the VDD capacitor on its
    // right, centred.
    GrowsToText(OnPicture("Label18", contact::kRole, 1560, 3720, 735, 375, 35, C::Highlight, A::Centre, F::SansBold12),
                2400),
    OnPicture("Label17", contact::kTelephone, 1320, 4080, 1215, 255, 34, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label22", contact::kFirstCompanyChinese, 600, 4440, 2775, 255, 39, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label21", contact::kFirstCompanyEnglish, 240, 4680, 3495, 255, 38, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label20", contact::kSecondCompanyChinese, 480, 5040, 2895, 255, 37, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label19", contact::kSecondCompanyEnglish, 240, 5280, 3495, 255, 36, C::Highlight, A::Centre, F::Dialog),
});

// Named once so that the role checked below is also the one put into kLayout.
constexpr ControlRole kFirstFocus = InputRole(InputBox::Text1);
// Evaluated while compiling, which is why the table and the role are constexpr: a dropped or
// doubled role stops the build. Label8 is a result label, so its row has to stay although its text
// is unseen.
static_assert(WiresEveryRole(kControls, kFirstFocus),
              "each input box, button and result label, the list and the picture: one row each");

// The values are matched to WindowLayout's members by position, so two integers swapped here would
// still compile.
constexpr WindowLayout kLayout = {
    "main02", QT_TRANSLATE_NOOP("CalculatorLayout", "RQ4870/RQ4871"), 16035, 6465, 854, 421, kFirstFocus, kControls,
    6630, 15100, 5500, 7500,
};

} // namespace

// The constant lives as long as the program, so callers may keep its address, as CalculatorLayouts
// does.
const WindowLayout& Main02Layout() { return kLayout; }

std::span<const WindowLayout* const> CalculatorLayouts()
{
    // Static because the returned span only points into this array; a local one would be gone on
    // return. A further window needs both a new entry and a larger count: a count raised alone
    // leaves a null pointer, which LayoutFor would dereference.
    static const std::array<const WindowLayout*, 2> layouts = {&Main01Layout(), &Main02Layout()};
    return layouts;
}

// Tries the layouts in list order and returns the first whose name equals the product's window
// name, so the names must differ. For "main02" the first entry fails to match and the second gives
// kLayout.
const WindowLayout* LayoutFor(const ProductWindow& product)
{
    for (const WindowLayout* layout : CalculatorLayouts())
        if (product.windowName == layout->objectName)
            return layout;
    // A product whose window has no layout in the list gets null, so callers must test the result
    // before using it.
    return nullptr;
}

} // namespace ledbuck::ui
