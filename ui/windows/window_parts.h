#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>

class QBoxLayout;
class QTableWidget;
class QWidget;

namespace ledbuck::ui {

// Pieces the secondary windows (operating range, losses) share.

// A box's text read as a number, by the rules the calculator reads its own
// boxes with (TextToNumber: full-width forms count, no grouping, no comma).
struct BoxNumber {
    bool ok;                     // blank, or a finite number
    std::optional<double> value; // none when blank
};
BoxNumber ReadBox(const QString& text);

// A file name from Qt as the standard library's file functions take it:
// UTF-16 under Windows, the local 8-bit encoding elsewhere.
std::filesystem::path FileSystemPath(const QString& path);

// Draws a focus frame, in the colour the line edits' own focus frame has,
// around whichever of controls has the focus: controls that show no focus
// of their own, or too little of it. The frame is drawn above the control,
// on the window, so that the control's parent does not cut it off where
// the control meets the parent's edge.
void RingTheFocusOf(QWidget& window, const QList<QWidget*>& controls);

// A failure of the window's own as a warning box modal to the user (a
// close request to the window underneath still ends the program).
void ShowFailure(QWidget& window, const QString& text);

// Asks where, through the records' save dialog, and writes bytes there in
// one step; a failure is shown by failure ("... %1: %2", the file and the
// reason). Nothing when cancelled.
void SaveBytesAs(QWidget& window, const QString& caption, const QString& name, const QString& filter,
                 const QString& suffix, const QByteArray& bytes, const QString& failure);

// Keeps a table's columns whole: each as wide as its widest text (heading
// or cell), up to its ceiling in multiples of the font's height (none
// where ceilings has no entry for it), beyond which its texts wrap and
// their rows grow to hold them. The table is never narrower than all its
// columns with a vertical scroll bar, so that its window's contents scroll
// rather than cut a column. Called again whenever the cells change.
void KeepColumnsWhole(QTableWidget& table, std::span<const double> ceilings = {});

// Lays each of layouts out side by side, then, outermost first, one above
// the other for as long as the smallest layout of contents (the widget
// whose layout holds them) is wider than width, pixels: where a screen is
// too narrow, the parts go under one another, whole in its width, and the
// contents scroll down only. Returns how many of layouts are stacked.
int StackWhileTooWide(QWidget& contents, std::initializer_list<QBoxLayout*> layouts, int width);

// Keeps a table's rows from assistive technology while its window is
// hidden: its cells would report themselves showing otherwise. Rows added
// meanwhile are kept from it as well; all show again with the window.
void HideRowsWhileHidden(QWidget& window, QTableWidget& table);

// Ends the boxes the window opened, as if cancelled, the one a box asked
// (the question before a file is replaced) first: they go with the window.
void RejectOwnDialogs(QWidget& window);

} // namespace ledbuck::ui
