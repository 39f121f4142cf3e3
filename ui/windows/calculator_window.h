#pragma once

#include "result_labels.h"
#include "clock.h"
#include "design.h"
#include "design_variables.h"
#include "operating_envelope.h"
#include "products.h"
#include "record_store.h"
#include "windows/losses_window.h"
#include "windows/operating_range_window.h"
#include "windows/window_layout.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;

namespace ledbuck::ui {

class DesignAidsView;
class LossesWindow;
struct LossesSubject;
class OperatingRangeWindow;
class RecordJournal;
class RecordList;
class SchematicPicture;

// The colour a layout table's role stands for, on a control of this palette
// (invalid for Default), and the alignment of a label's text.
QColor FixedColour(ColourRole role, const QPalette& palette);
Qt::Alignment AlignmentFor(Alignment a);

// A calculator window built from its layout table: input column, record
// list and the schematic with its result labels. It shows what a
// calculation run gives.
class CalculatorWindow : public QWidget {
    Q_OBJECT

public:
    using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;
    using CloseHandler = std::function<void()>;
    // Asked before a close request ends the program: false keeps it going.
    using CloseQuery = std::function<bool()>;

    CalculatorWindow(const WindowLayout& layout, const ProductWindow& product, DesignVariables& record,
                     QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // What a run writes into the window: a result label's caption, a line
    // of the record list, the first line in view, a box with the message.
    void SetLabelCaption(ResultLabel label, const ShownLine& caption);
    void AppendRecord(const RecordValue& record);
    std::int64_t RecordLineCount() const;
    void SetRecordTopIndex(std::int64_t index);
    void ShowMessage(std::string_view text);
    // Outer sizes (frame and title bar included) and place, twips, top and
    // left from the screen's top-left corner.
    void SetOuterHeight(int twips);
    void SetOuterWidth(int twips);
    void SetOuterTop(int twips);
    void SetOuterLeft(int twips);

    // The operating-range window of the last completed design, opened (and
    // raised) by the schematic's menu entry; null before it first opened.
    void openOperatingRange();
    OperatingRangeWindow* operatingRangeWindow() const { return operatingRange_; }
    // The losses window likewise, following the operating-range window's Vin min.
    void openLosses();
    LossesWindow* lossesWindow() const { return losses_; }
    // The parameters of those two windows as typed: the window's own once
    // it is made, else kept here and given to it when it is (a design file
    // opened before). Setting them works the window out again.
    EnvelopeInputTexts envelopeParameters() const;
    void setEnvelopeParameters(const EnvelopeInputTexts& parameters);
    LossParameterTexts lossParameters() const;
    void setLossParameters(const LossParameterTexts& parameters);

    // The buttons' actions: Role::Calculate, Role::Clear, Role::ClearRecords.
    void calculate();
    void clearInputs();
    void clearRecords();

    // Stand-ins for tests: the modal box, the clock, what closing does.
    void setMessagePresenter(MessagePresenter presenter);
    void setClock(Clock& clock);
    void setCloseHandler(CloseHandler handler);
    // The journal each completed record is appended to, and History… in
    // the record list's menu; none by default.
    void setJournal(RecordJournal& journal);
    void setCloseQuery(CloseQuery query);
    // What any request to close the window does: end the program.
    void requestClose();

    // What Copy results puts on the clipboard, one item a line: the product,
    // the four inputs as typed, every result the product has as "name:
    // value" in the order of the schematic's signal path, and the design aids
    // with any warning, all as of the last completed calculation; empty
    // before the first.
    QString ResultsText() const;

    QStringList recordLines() const;
    // The four input boxes' texts, Text1 to Text4; setting them changes
    // nothing else (no calculation).
    std::array<QString, kInputBoxCount> inputTexts() const;
    void setInputTexts(const std::array<QString, kInputBoxCount>& texts);
    // The four inputs of the last completed calculation, as typed; none
    // before the first.
    std::optional<std::array<QString, kInputBoxCount>> completedInputs() const;
    const ProductWindow& product() const { return product_; }
    // The title of the window's layout table, which a design file's name
    // goes before.
    QString layoutTitle() const;
    SchematicPicture* picture() const { return picture_; }

Q_SIGNALS:
    // An input box's text changed, typed or set.
    void inputsChanged();
    // A parameter of the operating-range or losses window changed.
    void parametersChanged();

public:
    // Frame and title bar as used for outer sizes: the window manager's once
    // known, an estimate before.
    QMargins outerFrame() const;
    // The share of their designed size the contents are shown at: 1 where
    // the window fits its screen's available area, less where it would not
    // (then, at the smallest scale, the contents also scroll).
    double contentScale() const { return scale_; }
    QScrollArea* contentScroller() const { return scroller_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showResultsCurrent(bool current);
    static QString NotANumberNotice(const QLineEdit& box);
    void build();
    void setUpCopying();
    void keepResults(const Design& design);
    void makeOperatingRange();
    void applyOuterSize();
    void applyFit();
    void showOnlyWhatFits(QSize client);
    void scaleContents(double scale);
    QSize scaledExtent() const;
    void applyTabOrder();
    QString productName() const;
    bool adoptRealFrame();
    QPoint clientTopLeft() const;
    void placeFrame(QPoint frameTopLeft);
    void watchForFrame();
    void followFrame();
    QPoint screenOrigin() const;

    const WindowLayout& layout_;
    const ProductWindow& product_;
    DesignVariables& record_;
    SystemClock systemClock_;
    Clock* clock_ = &systemClock_;
    MessagePresenter presenter_;
    CloseHandler closeHandler_;
    RecordJournal* journal_ = nullptr;
    CloseQuery closeQuery_;

    std::array<QLineEdit*, kInputBoxCount> inputs_{};
    mutable std::array<std::string, kInputBoxCount> inputUtf8_; // what InputText last gave

    std::array<QLabel*, kResultLabelCount> resultLabels_{};
    RecordList* list_ = nullptr;
    SchematicPicture* picture_ = nullptr;
    // The lines of Copy results for the last completed calculation.
    QStringList results_;
    std::unique_ptr<DesignAidsView> aids_;
    // The operating range of the last completed design: none before the
    // first; its window made when first opened, kept (hidden) when closed.
    bool completed_ = false;
    std::optional<EnvelopeDesign> envelopeDesign_; // none without the parts to work with
    DesignTargets envelopeTargets_;                 // what that design was made from
    OperatingRangeWindow* operatingRange_ = nullptr;
    std::unique_ptr<LossesSubject> lossesSubject_; // none before the first completed design
    LossesWindow* losses_ = nullptr;
    // The windows' parameters until each is made.
    EnvelopeInputTexts envelopeParameters_;
    LossParameterTexts lossParameters_;

    // The surface all controls lie on, the table row of each control on it
    // and the focusable ones in tab order.
    QWidget* contents_ = nullptr;
    std::vector<std::pair<QWidget*, const ControlRow*>> placed_;
    std::vector<QWidget*> tabOrder_;
    // Client area at full size: as the outer size set by code leaves it.
    QSize fullClient_;
    double scale_ = 1;
    QScrollArea* scroller_ = nullptr; // only while the contents scroll

    // Outer size as last set by code, twips; applied to the client area
    // less the frame.
    std::optional<int> outerHeight_;
    std::optional<int> outerWidth_;
    QMargins appliedFrame_;
    bool shownOnce_ = false;
    bool frameCheckQueued_ = false; // followFrame's look is on its way
    // Where this window put its client area, from its first showing until
    // the window manager's frame and place hold. Meanwhile the toolkit's
    // position can read as the frame's origin (0, 0) for a moment while the
    // window manager reparents the window, and a placement taken from that
    // moves the window into the screen's corner; a window manager can also
    // place a new window by its own rules.
    std::optional<QPoint> placedClient_;
};

} // namespace ledbuck::ui
