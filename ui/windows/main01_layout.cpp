// The RQ4860 calculator window.
#include "windows/layout_builders.h"

#include <array>

namespace ledbuck::ui {

namespace {

using namespace rows;
using A = Alignment;
using C = ColourRole;
using F = FontStyle;

// Each row gives a control's name, what it shows or is tied to, four numbers for position and
// size, then an index; the indexes run from 0 to 38 without repeats, though not in row order.
// std::to_array deduces the row count, and constexpr lets the check below read the table. Rows in
// the schematic and contact groups count from the picture's corner: Label15 at 240, 5760 would
// otherwise land on Command3, which spans 5520 to 5895. QT_TRANSLATE_NOOP only marks a text for
// extraction and leaves the literal Chinese, so translating happens at run time under the same
// "CalculatorLayout" context.
constexpr auto kControls = std::to_array<ControlRow>({
    // Input column; Label1 is a control array, indexes 0 to 8.
    Caption("Label1(0)", QT_TRANSLATE_NOOP("CalculatorLayout", "最高输入电压"), 120, 120, 1095, 255, 0, A::Right),
    Caption("Label1(1)", QT_TRANSLATE_NOOP("CalculatorLayout", "最高LED电压"), 120, 480, 1095, 255, 1, A::Right),
    Caption("Label1(2)", QT_TRANSLATE_NOOP("CalculatorLayout", "LED电流"), 360, 840, 855, 255, 2, A::Right),
    Caption("Label1(3)", QT_TRANSLATE_NOOP("CalculatorLayout", "调光频率"), 360, 1200, 855, 255, 3, A::Right),
    Unit("Label1(4)", "V", InputBox::Text1, 1920, 120, 135, 255, 4),
    Unit("Label1(5)", "V", InputBox::Text2, 1920, 480, 135, 255, 5),
    Unit("Label1(6)", "A", InputBox::Text3, 1920, 840, 255, 255, 6),
    Unit("Label1(7)", "kHz", InputBox::Text4, 1920, 1200, 375, 255, 7),
    TextBox("Text1", InputBox::Text1, 1320, 120, 495, 285, 9, "最高输入电压"),
    TextBox("Text2", InputBox::Text2, 1320, 480, 495, 285, 10, "最高LED电压"),
    TextBox("Text3", InputBox::Text3, 1320, 840, 495, 285, 11, "LED电流"),
    TextBox("Text4", InputBox::Text4, 1320, 1200, 495, 285, 12, "调光频率"),
    Button("Command1", Role::Calculate, QT_TRANSLATE_NOOP("CalculatorLayout", "试算"), 120, 1560, 975, 375, 8),
    Button("Command2", Role::Clear, QT_TRANSLATE_NOOP("CalculatorLayout", "清除"), 1200, 1560, 975, 375, 13),
    Frame("Frame1", QT_TRANSLATE_NOOP("CalculatorLayout", "试算记录"), 120, 2160, 2055, 975, 15),
    RecordList("List1", 120, 2400, 2055, 3000, 14),
    Button("Command3", Role::ClearRecords, QT_TRANSLATE_NOOP("CalculatorLayout", "清除记录"), 120, 5520, 2055, 375, 16),
    Picture("Picture1", 2280, 0, 12795, 6255, 17),

    // On the schematic.
    Result("Label2", ResultLabel::Label2, 9000, 960, 1215, 255, 32, C::Green),
    Result("Label3", ResultLabel::Label3, 9000, 1200, 1215, 255, 31, C::Green),
    Result("Label4", ResultLabel::Label4, 9120, 2160, 1935, 255, 30, C::Green),
    Result("Label5", ResultLabel::Label5, 9120, 2400, 2295, 255, 29, C::Green),
    Result("Label6", ResultLabel::Label6, 9120, 2640, 2175, 255, 28, C::Green),
    Result("Label14", ResultLabel::Label14, 9120, 2880, 2175, 255, 20, C::Green),
    Heading("Label7", "MOSFET", ResultLabel::Label8, 8880, 3480, 975, 255, 27, C::Green),
    Result("Label8", ResultLabel::Label8, 8880, 3720, 975, 255, 26, C::Green),
    Result("Label9", ResultLabel::Label9, 9000, 4680, 1455, 255, 25, C::Green),
    Result("Label10", ResultLabel::Label10, 9000, 4920, 1455, 255, 24, C::Green),
    PartValue("Label11", "1uF", 6840, 960, 855, 255, 23, C::Green),
    Result("Label12", ResultLabel::Label12, 6720, 2400, 1575, 255, 22, C::Green),
    Result("Label13", ResultLabel::Label13, 6720, 2640, 1575, 255, 21, C::Green),
    Result("Label16", ResultLabel::Label16, 11040, 1080, 1455, 255, 18, C::Green),
    Result("Label15", ResultLabel::Label15, 240, 5760, 2055, 255, 19, C::Red),

    // Contact block.
    // The service's label may grow as far as the gate drive's wire on its
    // right allows, centred.
    GrowsToText(OnPicture("Label18", contact::kRole, 1680, 3600, 735, 375, 34, C::Highlight, A::Centre, F::SansBold12),
                1620),
    OnPicture("Label17", contact::kTelephone, 1440, 3960, 1215, 255, 33, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label1(8)", contact::kFirstCompanyChinese, 720, 4320, 2775, 255, 38, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label21", contact::kFirstCompanyEnglish, 360, 4560, 3495, 255, 37, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label20", contact::kSecondCompanyChinese, 600, 4920, 2895, 255, 36, C::Highlight, A::Centre, F::Dialog),
    OnPicture("Label19", contact::kSecondCompanyEnglish, 360, 5160, 3495, 255, 35, C::Highlight, A::Centre, F::Dialog),
});

// Named once because both the check and the layout use it, so the focus that is checked is the one
// the window gets. It refers to the button by its role, here Command1's, and not by its row, so
// rows can move without changing it.
constexpr ControlRole kFirstFocus = Acts(Role::Calculate);
// Runs at compile time, so a row left out or doubled while editing the table stops the build
// instead of showing up in a running window.
static_assert(WiresEveryRole(kControls, kFirstFocus),
              "each input box, button and result label, the list and the picture: one row each");

// The values are matched to WindowLayout's members by position, so two numbers swapped here would
// still compile. The picture, 6255 high from 0, ends 15 short of the 6270 given here.
constexpr WindowLayout kLayout = {
    "Main01", QT_TRANSLATE_NOOP("CalculatorLayout", "RQ4860试算"),
    15015, 6270, 856, 419, kFirstFocus, kControls,
    6550, 15100, 5500, 7500,
};

} // namespace

// The layout is a compile-time constant with static storage, so the reference stays valid for the
// whole run and the caller has nothing to free.
const WindowLayout& Main01Layout() { return kLayout; }

} // namespace ledbuck::ui
