#pragma once

#include "result_labels.h"
#include "design.h"
#include "losses.h"
#include "products.h"

#include <QImage>
#include <QPointer>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QBoxLayout;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace ledbuck::ui {

class OperatingRangeWindow;

// The parameters' boxes as typed, in the order of kLossParameters; blank
// for the default.
using LossParameterTexts = std::array<QString, kLossParameterCount>;

// What the losses are worked out for: a completed calculation's design,
// none where its design aids have no inductor or sense resistor to work
// with, with the product and the four inputs as typed.
struct LossesSubject {
    std::optional<LossDesign> design;
    QString product;
    std::array<QString, kInputBoxCount> inputs;
};

LossesSubject LossesSubjectOf(const Design& design, const ProductWindow& product,
                              const std::array<QString, kInputBoxCount>& inputs);

// The losses and temperatures of one design: the loss parameters grouped by
// part (blank for the default, shown grey in the box), the losses by part
// and mechanism at Vin max with each package's junction temperature against
// its maximum, the efficiency, the warnings, and three plots: the losses by
// part at Vin max, and the efficiency and the junction temperatures against
// the input voltage from Vin min to Vin max. Vin min is that of the
// operating-range window while it holds a valid one, else 90 % of Vin max.
// Everything is worked out again whenever a parameter, the design or that
// Vin min changes. F1 opens the help dialog, Ctrl+S saves.
class LossesWindow : public QWidget {
    Q_OBJECT

public:
    explicit LossesWindow(QWidget* parent = nullptr);

    void setSubject(const LossesSubject& subject);
    // The window whose Vin min to follow, null for none.
    void followRange(const OperatingRangeWindow* range);

    // A parameter's box, and the line below it that says what is wrong with
    // its text (hidden while nothing is). The MOSFET's own boxes are hidden
    // for a product without an external MOSFET.
    QLineEdit* parameterBox(LossParameter parameter) const;
    QLabel* parameterError(LossParameter parameter) const;
    QPushButton* defaultsButton() const { return defaults_; }
    // The boxes' texts; setting them works the losses out again. A
    // product without an external MOSFET keeps the MOSFET's boxes empty.
    LossParameterTexts parameterTexts() const;
    void setParameterTexts(const LossParameterTexts& texts);

    // The losses shown; none before a subject, without a design or while a
    // parameter is wrong.
    const std::optional<LossAnalysis>& analysis() const { return analysis_; }
    // Vin min the points start at, while there are points.
    std::optional<double> vinMin() const;
    QTableWidget* lossTable() const { return table_; }
    QLabel* overviewLabel() const { return overview_; }
    QLabel* warningsLabel() const { return warnings_; }
    QChartView* barsPlot() const { return barsPlot_; }
    QChartView* efficiencyPlot() const { return efficiencyPlot_; }
    QChartView* temperaturesPlot() const { return temperaturesPlot_; }

    // What Copy puts on the clipboard: the context, one "name: value" a line
    // as the operating range's copy heads it, the input voltages, the
    // parameters given, the table one "part name: value"
    // a line, the warnings, a blank line and the points as a tab-separated
    // table. Empty without losses.
    QString lossesText() const;
    // What the design was made from, as (name with unit, value) pairs: the
    // product, the four inputs as typed and the lowest input voltage of the
    // points; what the picture and the CSV start with.
    QList<QPair<QString, QString>> context() const;
    // The points as CSV in UTF-8 with a byte-order mark: the context as
    // name,value rows, a blank row, then the points in SI units at full
    // precision (an efficiency as a fraction), headed in the interface
    // language; each row ends in CRLF. Empty without losses.
    QByteArray pointsCsv() const;
    // The file name Save offers: the window's title, the product and the
    // four inputs with their units, without the characters a file name may
    // not hold.
    QString csvFileName() const;
    // The context above the three plots, one above the other.
    QImage plotsPicture() const;

    // The buttons' actions; none does anything while a box is open. Save
    // asks for the file in the save dialog the records use and says in a
    // box why it failed, if it did. Restoring the defaults empties every box.
    void copyLosses() const;
    void copyPicture() const;
    void savePoints();
    void restoreDefaults();

Q_SIGNALS:
    // A box's text changed, typed, set or restored to the default.
    void parameterTextsChanged();

protected:
    // Closing the window cancels a box it has open.
    void closeEvent(QCloseEvent* event) override;

private:
    void update();
    bool externalMosfet() const;
    void showError();
    void showAnalysis();
    void drawPlots();
    void fitScreen();

    bool subjectSet_ = false;
    LossesSubject subject_;
    QPointer<const OperatingRangeWindow> range_;
    bool vinMinFromRange_ = false; // the points start at the range window's Vin min
    std::optional<OperatingEnvelope> envelope_;
    std::optional<LossAnalysis> analysis_;
    std::array<QLineEdit*, kLossParameterCount> boxes_{};
    std::array<QLabel*, kLossParameterCount> errors_{};
    std::array<QWidget*, 7> groups_{}; // the parameters' groups, by LossPart
    QPushButton* defaults_ = nullptr;
    QLabel* overview_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* barsPlot_ = nullptr;
    QChartView* efficiencyPlot_ = nullptr;
    QChartView* temperaturesPlot_ = nullptr;
    QWidget* contents_ = nullptr;            // what the window's scroll area holds
    QScrollArea* parametersScroller_ = nullptr;
    QBoxLayout* columns_ = nullptr;          // the parameters and table, and the plots
    QBoxLayout* parts_ = nullptr;            // the parameters, and the table
};

} // namespace ledbuck::ui
