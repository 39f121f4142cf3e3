#pragma once

#include <QLabel>

namespace ledbuck::ui {

// The warning sign beside a result: hidden while there is no warning. With
// one it shows the warning as tooltip, its headline as accessible name and
// what the headline leaves out as description (read once each), is
// an alert to assistive technology (announced each time a warning is set,
// as its showing state turns on), and takes the focus from the keyboard:
// focused, it draws a focus frame and shows its tooltip, so a keyboard user
// reads the warning without a mouse.
class WarningIcon : public QLabel {
    Q_OBJECT

public:
    explicit WarningIcon(QWidget* parent);

    // Empty text hides the sign; a warning shows it and announces it once.
    // The name is the warning's headline, the description what else text
    // says; both default to text alone.
    void setWarning(const QString& text, const QString& headline = {}, const QString& detail = {});
    QString warning() const { return toolTip(); }

    // Side in device-independent pixels at scale 1, and the gap to the
    // label it stands beside.
    static constexpr int kSize = 16;
    static constexpr int kGap = 2;
    // Just right of beside, level with its top, at a scale of its size.
    void placeBeside(const QRect& beside, double scale);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ledbuck::ui
