#pragma once

#include "design.h"
#include "operating_envelope.h"

#include <QBrush>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPen>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QChartView;
class QScrollArea;

namespace ledbuck::ui {

// The inputs of the window, each a line edit, in tab order.
enum class EnvelopeInputRole { VinMin, LedResistance, Esr, ResistorTolerance, ThresholdTolerance };
inline constexpr std::size_t kEnvelopeInputCount = 5;

// The inputs as typed, in the order of EnvelopeInputRole. While Vin min
// was not typed it is prefilled with 90 % of the design's Vin max, and its
// text here is what it shows now.
struct EnvelopeInputTexts {
    std::array<QString, kEnvelopeInputCount> texts;
    bool vinMinTyped = false;
    bool operator==(const EnvelopeInputTexts&) const = default;
};

// The key of a plot, drawn under it: a sample of each curve's line (solid or
// dashed, in its colour) or of the shading, and its name, in as many rows
// as the width needs; an entry is never cut, the legend is never narrower
// than its widest entry. Where there is nothing to plot it says why instead.
class PlotLegend : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        QString name;
        QPen pen;     // a curve's line; Qt::NoPen for a shaded area
        QBrush fill;  // a shaded area's fill; Qt::NoBrush for a curve
    };

    explicit PlotLegend(QWidget* parent = nullptr);

    // Shows these entries and no note.
    void setEntries(const QList<Entry>& entries);
    // Shows this sentence and no entries.
    void setNote(const QString& note);
    const QList<Entry>& entries() const { return entries_; }
    const QString& note() const { return note_; }

    // Where each entry lies, its sample and name, when the legend is this
    // many pixels wide; rows from the top, each entry whole.
    QList<QRect> entryRects(int width) const;
    // The width an entry takes: sample, gap, name.
    int entryWidth(const Entry& entry) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    QList<Entry> entries_;
    QString note_;
};

// The window's warnings, or why nothing is shown: an alert to assistive
// technology (window_accessibility), so that a screen reader says it.
class RangeWarningsLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

// What a design was made from, for the heading of what the window copies
// and saves: its product and its four targets.
struct EnvelopeContext {
    std::string_view product;
    DesignTargets targets;
};

// The operating range of one design: the envelope's inputs, its summary as a
// two-column table, its warnings, and two plots against the input voltage
// (on-time and off-time with their minimums and the failing part of the
// range shaded; inductor ripple, peak and input-capacitor RMS current). It
// works the envelope out again whenever an input or the design changes.
// It opens whole on its screen's available area, its contents scrolling
// where even their smallest layout is too large; F1 opens the help dialog.
class OperatingRangeWindow : public QWidget {
    Q_OBJECT

public:
    explicit OperatingRangeWindow(QWidget* parent = nullptr);

    // The design to show, none for a completed design whose aids have no
    // E12 inductor or E96 sense resistor to work with. Vin min is prefilled
    // with 90 % of Vin max until someone types into it; the other inputs
    // keep what was typed.
    // The context, where given, heads the copies and the CSV.
    void setDesign(const std::optional<EnvelopeDesign>& design, const std::optional<EnvelopeContext>& context = std::nullopt);

    QLineEdit* input(EnvelopeInputRole role) const;
    // The inputs as typed; setting them works the envelope out again, and
    // Vin min, where not typed, is prefilled afresh.
    EnvelopeInputTexts inputTexts() const;
    void setInputTexts(const EnvelopeInputTexts& inputs);
    // The envelope shown; none before a design or while an input is wrong.
    const std::optional<OperatingEnvelope>& envelope() const { return envelope_; }
    QTableWidget* summaryTable() const { return summary_; }
    QLabel* warningsLabel() const { return warnings_; }
    QChartView* timesPlot() const { return timesPlot_; }
    QChartView* currentsPlot() const { return currentsPlot_; }
    PlotLegend* timesLegend() const { return timesLegend_; }
    PlotLegend* currentsLegend() const { return currentsLegend_; }

    // The design the window shows, one "name: value" a line: the product
    // (where the context gives it), the four targets and the inputs typed.
    QStringList contextLines() const;
    // What Copy puts on the clipboard: the context lines, the summary, one
    // "name: value" a line, the warnings, a blank line and the points as a
    // tab-separated table. Empty without an envelope.
    QString summaryText() const;
    // The points as CSV in UTF-8 with a byte-order mark: the context lines
    // as name,value rows, a blank row, then the points in SI units at full
    // precision (the duty in percent), headed in the interface language;
    // each row ends in CRLF. Empty without an envelope.
    QByteArray pointsCsv() const;
    // The context lines above both plots with their legends.
    QImage plotsPicture() const;

    // The buttons' actions; none does anything while a box is open. Save
    // asks for the file in the save dialog the records use (modal to the
    // user only, opening in the folder either saved to last) and says in a
    // box why it failed, if it did.
    void copySummary() const;
    void copyPicture() const;
    void savePoints();

Q_SIGNALS:
    // An input's text changed, typed, set or prefilled.
    void inputTextsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window cancels a box it has open.
    void closeEvent(QCloseEvent* event) override;

private:
    void fitScreen(bool first);
    void watchForFrame();
    void update();
    void prefillVinMin();
    void showEnvelope(const EnvelopeDesign& design, const OperatingEnvelope& envelope);
    void showError(const QString& text);

    bool designSet_ = false; // setDesign was called
    std::optional<EnvelopeDesign> design_;
    std::optional<EnvelopeContext> context_;
    std::optional<OperatingEnvelope> envelope_;
    bool vinMinTyped_ = false;
    std::array<bool, kEnvelopeInputCount> blank_{}; // the inputs left blank, as last read
    std::array<QLineEdit*, kEnvelopeInputCount> inputs_{};
    QTableWidget* summary_ = nullptr;
    QLabel* warnings_ = nullptr;
    QChartView* timesPlot_ = nullptr;
    QChartView* currentsPlot_ = nullptr;
    PlotLegend* timesLegend_ = nullptr;
    PlotLegend* currentsLegend_ = nullptr;
    QWidget* timesBox_ = nullptr;    // the plot with its legend
    QWidget* currentsBox_ = nullptr;
    QBoxLayout* columns_ = nullptr; // the inputs and table, and the plots: side by side, or one above the other
    QWidget* contents_ = nullptr;
    QScrollArea* scroller_ = nullptr; // made where the screen is too small for the contents
    bool shownOnce_ = false;
};

} // namespace ledbuck::ui
