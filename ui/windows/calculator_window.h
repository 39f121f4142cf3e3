#pragma once

#include "calculator_view.h"
#include "clock.h"
#include "design_variables.h"
#include "product_window.h"
#include "windows/window_layout.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace ledbuck::ui {

class DesignAidsView;
class RecordList;
class SchematicPicture;

// A calculator window built from its layout table: input column, record
// list and the schematic with its result labels. It is the calculation
// run's view of the window.
class CalculatorWindow : public QWidget, public CalculatorView {
    Q_OBJECT

public:
    using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;
    using CloseHandler = std::function<void()>;

    CalculatorWindow(const WindowLayout& layout, const ProductWindow& product, DesignVariables& record,
                     QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // CalculatorView
    std::string InputText(InputBox box) const override;
    void SetLabelCaption(ResultLabel label, std::string_view caption) override;
    void AppendRecordLine(std::string_view line) override;
    std::int64_t RecordLineCount() const override;
    void SetRecordTopIndex(std::int64_t index) override;
    void SetOuterHeight(int twips) override;
    void SetOuterWidth(int twips) override;
    void SetOuterTop(int twips) override;
    void SetOuterLeft(int twips) override;
    void ShowMessage(const std::string& text) override;

    // The buttons' actions: Role::Calculate, Role::Clear, Role::ClearRecords.
    void calculate();
    void clearInputs();
    void clearRecords();

    // Stand-ins for tests: the modal box, the clock, what closing does.
    void setMessagePresenter(MessagePresenter presenter);
    void setClock(Clock& clock);
    void setCloseHandler(CloseHandler handler);
    // What any request to close the window does: end the program.
    void requestClose();

    // What Copy results puts on the clipboard, one item a line: the product,
    // the four inputs as typed, the result captions in writing order and the
    // design aids with any warning, all as of the last completed calculation;
    // empty before the first.
    QString ResultsText() const;

    QStringList recordLines() const;
    // Frame and title bar as used for outer sizes: the window manager's once
    // known, an estimate before.
    QMargins outerFrame() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void setUpCopying();
    void keepResults();
    void applyOuterSize();
    bool adoptRealFrame();
    void watchForFrame();
    QPoint screenOrigin() const;

    const WindowLayout& layout_;
    const ProductWindow& product_;
    DesignVariables& record_;
    SystemClock systemClock_;
    Clock* clock_ = &systemClock_;
    MessagePresenter presenter_;
    CloseHandler closeHandler_;

    std::array<QLineEdit*, kInputBoxCount> inputs_{};
    std::array<QString, kInputBoxCount> inputUnits_; // beside each box, as in the table
    std::array<QLabel*, kResultLabelCount> resultLabels_{};
    RecordList* list_ = nullptr;
    SchematicPicture* picture_ = nullptr;
    // Inputs (caption: text and unit) and captions of the last completed
    // calculation, for Copy results.
    QStringList results_;
    std::unique_ptr<DesignAidsView> aids_;

    // Outer size as last set by code, twips; applied to the client area
    // less the frame.
    std::optional<int> outerHeight_;
    std::optional<int> outerWidth_;
    QMargins appliedFrame_;
    bool shownOnce_ = false;
};

} // namespace ledbuck::ui
