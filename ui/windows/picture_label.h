#pragma once

#include <QLabel>

namespace ledbuck::ui {

// A label laid over the schematic. To assistive technology it is static
// text that is showing only while the window shows it: not while it lies
// outside the window's client area (the compact window), not while it still
// holds its layout name as placeholder, and not when its product has no
// such part.
class PictureLabel : public QLabel {
    Q_OBJECT

public:
    explicit PictureLabel(const QString& text, QWidget* parent = nullptr);

    // Whether the label stands for a part of the product's circuit.
    void setPartOfCircuit(bool part) { partOfCircuit_ = part; }

    // Whether a person sees it now.
    bool isShownToUser() const;

    // Where its row places it: in the designed rectangle, or, where its
    // text is wider and it may grow up to widest pixels (its row's
    // growsToWidth), as wide as its text, centred on the rectangle; a text
    // wider than widest breaks at its spaces, the label growing upward by
    // the added lines from the rectangle's bottom. Kept so as the font
    // changes.
    void place(const QRect& designed, int widest = 0);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitText();

    bool partOfCircuit_ = true;
    QRect designed_;
    int widest_ = 0;
};

} // namespace ledbuck::ui
