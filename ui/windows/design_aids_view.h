#pragma once

#include "design_aids.h"
#include "windows/warning_icon.h"

#include <QString>
#include <QStringList>

class QLabel;

namespace ledbuck::ui {

// The aids of one design in the interface language.
struct DesignAidsTexts {
    QString senseResistor; // the E96 and E24 resistors, a line each; empty without either
    QString inductor;      // the E12 inductor; empty without one
    QString contrast;      // the dimming contrast ratio
    QString warning;       // empty without a warning: headline and detail in one
    QString warningHeadline; // what no frequency meets
    QString warningDetail;   // the time at the lowest frequency

    // For copying the results: one line per aid, warning last, empty ones left out.
    QStringList lines() const;
    // The same without the warning.
    QStringList aidLines() const;
};

DesignAidsTexts DesignAidsTextsFor(const DesignAids& aids);

// Shows the aids of the last completed design on a calculator window's
// schematic: tooltips, which are also the accessible descriptions, on the
// sense resistor, inductor and minimum duty labels, and a warning icon just
// right of the frequency label (WarningIcon), hidden while there is no
// warning.
class DesignAidsView {
public:
    // Made after every label on the picture, so that the icon stacks above them.
    DesignAidsView(QLabel* senseResistor, QLabel* inductor, QLabel* dutyMin, QLabel* frequency);

    void show(const DesignAids& aids);
    // Puts the warning icon right after the frequency label's text as that
    // now lies and reads, sized by its font; show() does it again for the
    // values it shows.
    void place();
    // The lines of the last design shown; empty before the first.
    const QStringList& lines() const { return lines_; }
    WarningIcon* warningIcon() const { return warningIcon_; }

private:
    QLabel* senseResistor_;
    QLabel* inductor_;
    QLabel* dutyMin_;
    QLabel* frequency_;
    WarningIcon* warningIcon_;
    QStringList lines_;
};

} // namespace ledbuck::ui
