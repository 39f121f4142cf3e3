#pragma once

#include "windows/window_layout.h"

// Shorthands for the rows of the layout tables.
namespace ledbuck::ui::rows {

constexpr ControlRow Caption(const char* name, const char* text, int l, int t, int w, int h, int tab,
                              Alignment a, FontStyle f = FontStyle::Dialog)
{
    return {name, ControlKind::Label, text, l, t, w, h, tab, a, f};
}

// The unit beside an input box.
constexpr ControlRow Unit(const char* name, const char* text, InputBox box, int l, int t, int w, int h, int tab,
                           FontStyle f = FontStyle::Dialog)
{
    return {name, ControlKind::Label, text, l, t, w, h, tab, Alignment::Left, f, ColourRole::Default,
            ColourRole::Default, Parent::Window, nullptr, UnitRole(box)};
}

constexpr ControlRow TextBox(const char* name, InputBox box, int l, int t, int w, int h, int tab,
                              const char* caption)
{
    return {name, ControlKind::TextBox, "", l, t, w, h, tab, Alignment::Centre, FontStyle::Dialog,
            ColourRole::Default, ColourRole::Default, Parent::Window, caption, InputRole(box)};
}

// action: Calculate, Clear or ClearRecords.
constexpr ControlRow Button(const char* name, Role action, const char* text, int l, int t, int w, int h, int tab)
{
    return {name, ControlKind::Button, text, l, t, w, h, tab, Alignment::Left, FontStyle::Dialog,
            ColourRole::Default, ColourRole::Default, Parent::Window, nullptr, Acts(action)};
}

constexpr ControlRow Frame(const char* name, const char* text, int l, int t, int w, int h, int tab)
{
    return {name, ControlKind::Frame, text, l, t, w, h, tab};
}

constexpr ControlRow RecordList(const char* name, int l, int t, int w, int h, int tab)
{
    return {name, ControlKind::ListBox, "", l, t, w, h, tab, Alignment::Left, FontStyle::Arial825,
            ColourRole::BrightGreen, ColourRole::Black, Parent::Window, nullptr, Acts(Role::Records)};
}

constexpr ControlRow Picture(const char* name, int l, int t, int w, int h, int tab)
{
    return {name, ControlKind::PictureBox, "", l, t, w, h, tab, Alignment::Left, FontStyle::Dialog,
            ColourRole::Default, ColourRole::Default, Parent::Window, nullptr, Acts(Role::Picture)};
}

// A label on the schematic: opaque black box.
constexpr ControlRow OnPicture(const char* name, const char* text, int l, int t, int w, int h, int tab,
                                ColourRole fg, Alignment a = Alignment::Left,
                                FontStyle f = FontStyle::Arial825)
{
    return {name, ControlKind::Label, text, l, t, w, h, tab, a, f, fg, ColourRole::Black, Parent::Picture};
}

// A row whose label grows to its text up to widest twips, centred on the
// row (a translation longer than the Chinese text it stands for): widest is
// the room the schematic leaves free around it.
constexpr ControlRow GrowsToText(ControlRow c, int widest)
{
    c.growsToWidth = widest;
    return c;
}

// A label on the schematic that names the part of a result.
constexpr ControlRow Heading(const char* name, const char* text, ResultLabel of, int l, int t, int w, int h, int tab,
                              ColourRole fg)
{
    return {name, ControlKind::Label, text, l, t, w, h, tab, Alignment::Left, FontStyle::Arial825, fg,
            ColourRole::Black, Parent::Picture, nullptr, HeadingRole(of)};
}

// The fixed value of a part drawn on the schematic.
constexpr ControlRow PartValue(const char* name, const char* text, int l, int t, int w, int h, int tab, ColourRole fg)
{
    return {name, ControlKind::Label, text, l, t, w, h, tab, Alignment::Left, FontStyle::Arial825, fg,
            ColourRole::Black, Parent::Picture, nullptr, Acts(Role::PartValue)};
}

// A result label on the schematic; until the first completed run it shows
// its own name.
constexpr ControlRow Result(const char* name, ResultLabel label, int l, int t, int w, int h, int tab,
                             ColourRole fg, Alignment a = Alignment::Left, FontStyle f = FontStyle::Arial825)
{
    return {name, ControlKind::Label, name, l, t, w, h, tab, a, f, fg, ColourRole::Black, Parent::Picture,
            nullptr, ResultRole(label)};
}

} // namespace ledbuck::ui::rows
