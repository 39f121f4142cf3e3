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

private:
    bool partOfCircuit_ = true;
};

} // namespace ledbuck::ui
