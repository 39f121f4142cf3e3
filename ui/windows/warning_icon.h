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

    // Its side in multiples of the height of the font of the text it stands
    // beside, and the gap to that text in multiples of the same.
    static constexpr double kSizeEms = 1.5;
    static constexpr double kGapEms = 0.25;
    // Right after the text of beside (a label among its siblings), level
    // with its top, its side kSizeEms of the label's font height; further
    // right where a sibling label's text would lie beneath it, so that it
    // covers no text.
    void placeBeside(const QLabel& beside);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ledbuck::ui
