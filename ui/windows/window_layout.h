#pragma once

#include "result_labels.h"
#include "platform/fonts.h"
#include "products.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <iterator>
#include <span>

namespace ledbuck::ui {

enum class ControlKind { Label, TextBox, Button, Frame, ListBox, PictureBox };
enum class Alignment { Left, Right, Centre };

// Fixed colours, or a system colour by its role.
enum class ColourRole {
    Default, // what the control kind uses by itself
    Black,
    Green,       // 0, 192, 0
    BrightGreen, // 0, 255, 0
    Red,
    Highlight,
    ButtonText,
};

enum class Parent { Window, Picture };

// What the window does with a control beyond showing it. The window wires
// its controls by these roles alone; object names are for tests and tools.
enum class Role {
    None,         // captions, the frame, fixed texts
    Input,        // input box; ControlRole::index is its InputBox
    Calculate,    // button: runs the calculation
    Clear,        // button: empties the input boxes
    ClearRecords, // button: empties the record list
    Records,      // the record list
    Picture,      // the schematic, parent of the Parent::Picture rows
    Result,       // result label; ControlRole::index is its ResultLabel
    // Labels that tell assistive technology what they belong to; none is
    // required. The window names the box with its unit and makes each the
    // label of what it belongs to.
    Unit,          // unit beside an input box; ControlRole::index is its InputBox
    ResultHeading, // on the schematic, names a result's part; index: its ResultLabel
    PartValue,     // on the schematic, the fixed value of a part drawn there
};

struct ControlRole {
    Role kind = Role::None;
    int index = 0; // Role::Input: an InputBox, Role::Result: a ResultLabel; else 0

    friend constexpr bool operator==(const ControlRole&, const ControlRole&) = default;
};

constexpr ControlRole Acts(Role kind) { return {kind, 0}; }
constexpr ControlRole InputRole(InputBox box) { return {Role::Input, static_cast<int>(box)}; }
constexpr ControlRole ResultRole(ResultLabel label) { return {Role::Result, static_cast<int>(label)}; }
constexpr ControlRole UnitRole(InputBox box) { return {Role::Unit, static_cast<int>(box)}; }
constexpr ControlRole HeadingRole(ResultLabel label) { return {Role::ResultHeading, static_cast<int>(label)}; }

// Whether a role's control lies on the schematic.
constexpr bool OnPictureRole(Role kind)
{
    return kind == Role::Result || kind == Role::ResultHeading || kind == Role::PartValue;
}

// Whether a role only tells what a label belongs to, and a window may lack it.
constexpr bool TellsOnly(Role kind)
{
    return kind == Role::Unit || kind == Role::ResultHeading || kind == Role::PartValue;
}

// One control of a calculator window. Positions and sizes in twips inside
// the parent; inside the picture they count from the picture's top-left
// pixel.
struct ControlRow {
    const char* name; // object name
    ControlKind kind;
    const char* text; // UTF-8; initial caption
    int left, top, width, height;
    int tabIndex; // position in the tab order; only focusable kinds use it
    Alignment alignment = Alignment::Left;
    FontStyle font = FontStyle::Dialog;
    ColourRole foreground = ColourRole::Default;
    ColourRole background = ColourRole::Default;
    Parent parent = Parent::Window;
    const char* accessibleName = nullptr; // text boxes: their caption
    ControlRole role = {};
    // A label on the schematic whose text may be wider than its row (a
    // translation longer than the Chinese): the widest it may grow to, in
    // twips, centred on the row's centre; 0 for one that keeps its row's
    // width. A text wider than that breaks at its spaces onto more lines,
    // the label growing upward from the row's bottom. Never smaller than
    // the row.
    int growsToWidth = 0;
};

// The translation context of the tables' texts. Captions, buttons, frames
// and titles are marked for the translation tools where they are Chinese;
// a text box's name is the caption beside it and translates with it.
inline constexpr const char* kLayoutTextContext = "CalculatorLayout";

// A text of a layout table as the interface shows it.
inline QString LayoutText(const char* utf8) { return QCoreApplication::translate(kLayoutTextContext, utf8); }

struct WindowLayout {
    const char* objectName;
    const char* title;
    int clientWidth, clientHeight; // designed client area, twips
    int pictureWidth, pictureHeight; // pixels of the product's schematic
    ControlRole firstFocus; // the control that has the focus at the start
    std::span<const ControlRow> controls;
    // Outer geometry after the program's first completed run, twips, top and
    // left from the screen's top-left corner.
    int expandedHeight, expandedWidth, expandedTop, expandedLeft;
};

// Whether a table gives the window everything it wires, each exactly once:
// the four input boxes, the three buttons, the record list, the picture and
// the thirteen result labels, each on a control of the kind it needs, and
// a first focus among them; at most one unit per input box and one heading
// per result, each a label. Checked at compile time by each table.
constexpr bool WiresEveryRole(std::span<const ControlRow> controls, ControlRole firstFocus)
{
    const auto count = [controls](ControlRole role) {
        int n = 0;
        for (const ControlRow& c : controls)
            n += c.role == role ? 1 : 0;
        return n;
    };
    const auto kindFits = [](const ControlRow& c) {
        // The picture holds the result labels, their headings and the
        // parts' values, and no other wired control.
        if (c.role.kind != Role::None && (c.parent == Parent::Picture) != OnPictureRole(c.role.kind))
            return false;
        switch (c.role.kind) {
        case Role::None: return c.role.index == 0;
        case Role::Input: return c.kind == ControlKind::TextBox;
        case Role::Calculate:
        case Role::Clear:
        case Role::ClearRecords: return c.kind == ControlKind::Button && c.role.index == 0;
        case Role::Records: return c.kind == ControlKind::ListBox && c.role.index == 0;
        case Role::Picture: return c.kind == ControlKind::PictureBox && c.role.index == 0;
        case Role::Result: return c.kind == ControlKind::Label;
        case Role::Unit:
            return c.kind == ControlKind::Label && c.role.index >= 0 && c.role.index < kInputBoxCount;
        case Role::ResultHeading:
            return c.kind == ControlKind::Label && c.role.index >= 0 && c.role.index < kResultLabelCount;
        case Role::PartValue: return c.kind == ControlKind::Label && c.role.index == 0;
        }
        return false;
    };
    for (const ControlRow& c : controls)
        if (!kindFits(c))
            return false;
    for (int i = 0; i < kInputBoxCount; ++i)
        if (count(InputRole(static_cast<InputBox>(i))) != 1 || count(UnitRole(static_cast<InputBox>(i))) > 1)
            return false;
    for (int i = 0; i < kResultLabelCount; ++i)
        if (count(ResultRole(static_cast<ResultLabel>(i))) != 1 || count(HeadingRole(static_cast<ResultLabel>(i))) > 1)
            return false;
    constexpr Role kOnePerWindow[] = {Role::Calculate, Role::Clear, Role::ClearRecords, Role::Records,
                                      Role::Picture};
    for (Role r : kOnePerWindow)
        if (count(Acts(r)) != 1)
            return false;
    // Every wired row counted above: no index outside its enumeration.
    std::size_t wired = 0;
    for (const ControlRow& c : controls)
        wired += c.role.kind != Role::None && !TellsOnly(c.role.kind) ? 1 : 0;
    return wired == kInputBoxCount + kResultLabelCount + std::size(kOnePerWindow)
        && firstFocus.kind != Role::None && firstFocus.kind != Role::Result && count(firstFocus) == 1;
}

const WindowLayout& Main01Layout();
const WindowLayout& Main02Layout();

// Every calculator window's layout table.
std::span<const WindowLayout* const> CalculatorLayouts();

// The layout table of a product's window, the one named as the product's
// row names its window; null when there is none.
const WindowLayout* LayoutFor(const ProductWindow& product);

// Contact block texts, shared by both windows. The company names are the
// same in every language.
namespace contact {
inline constexpr const char* kRole = QT_TRANSLATE_NOOP("CalculatorLayout", "客服");
inline constexpr const char* kTelephone = "555-0199";
inline constexpr const char* kFirstCompanyChinese = "示例半导体有限公司";
inline constexpr const char* kFirstCompanyEnglish = "Example Semiconductor Co., Ltd.";
inline constexpr const char* kSecondCompanyChinese = "样例电子科技有限公司";
inline constexpr const char* kSecondCompanyEnglish = "Sample Electronics Technology Ltd.";
} // namespace contact

} // namespace ledbuck::ui
