#pragma once

#include <span>

namespace ledbuck::ui {

enum class ControlKind { Label, TextBox, Button, Frame, ListBox, PictureBox };
enum class Alignment { Left, Right, Centre };

enum class FontStyle {
    Dialog,   // the windows' default font
    Arial825, // Arial 8.25 pt, or its metric twin
    SansBold12,
};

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

// One control of a calculator window. Positions and sizes in twips inside
// the parent; inside the picture they count from the picture's top-left
// pixel.
struct ControlSpec {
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
};

struct WindowLayout {
    const char* objectName;
    const char* title;
    int clientWidth, clientHeight; // designed client area, twips
    const char* picture;           // resource path of the schematic
    int pictureWidth, pictureHeight; // pixels
    const char* firstFocus;
    std::span<const ControlSpec> controls;
};

const WindowLayout& Main01Layout();
const WindowLayout& Main02Layout();

// Contact block texts, shared by both windows.
namespace contact {
inline constexpr const char* kRole = "客服";
inline constexpr const char* kTelephone = "555-0199";
inline constexpr const char* kFirstCompanyChinese = "示例半导体有限公司";
inline constexpr const char* kFirstCompanyEnglish = "Example Semiconductor Co., Ltd.";
inline constexpr const char* kSecondCompanyChinese = "样例电子科技有限公司";
inline constexpr const char* kSecondCompanyEnglish = "Sample Electronics Technology Ltd.";
} // namespace contact

} // namespace ledbuck::ui
