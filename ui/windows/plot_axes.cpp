#include "windows/plot_axes.h"

#include <QString>
#include <QValueAxis>

#include <cmath>

namespace ledbuck::ui {

namespace {

// The labels of a vertical axis begin with two no-break spaces (as HTML:
// the charts show the labels as HTML). The charts give the axis's title
// the room of its widest label less that of "...": labels of a single
// digit would leave the title too little and have it cut to an ellipsis.
constexpr const char* kValueLabelLead = "&nbsp;&nbsp;";

} // namespace

double RoundStep(double low, double high, bool nearest)
{
    const double rough = (high - low) / (kValueTicks - 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    if (nearest) {
        double best = power;
        for (const double m : {2.0, 5.0, 10.0})
            if (std::abs(std::log(m * power / rough)) < std::abs(std::log(best / rough)))
                best = m * power;
        return best;
    }
    constexpr double kSlack = 1e-9;
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= rough * (1 - kSlack))
            return m * power;
    return 10 * power;
}

int DecimalsOf(double step)
{
    constexpr int kMostDecimals = 9;
    for (int d = 0; d < kMostDecimals; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return d;
    }
    return kMostDecimals;
}

void SetLabelDecimals(QValueAxis* axis, double step)
{
    const QString lead = axis->orientation() == Qt::Vertical ? QLatin1String(kValueLabelLead) : QString();
    axis->setLabelFormat(lead + QStringLiteral("%.%1f").arg(DecimalsOf(step)));
}

void SetNiceRange(QValueAxis* axis, double low, double high)
{
    if (!(high > low))
        high = low + 1;
    const double step = RoundStep(low, high);
    const double from = std::floor(low / step) * step;
    const double to = std::ceil(high / step) * step;
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(from, to);
    axis->setTickCount(static_cast<int>(std::lround((to - from) / step)) + 1);
    SetLabelDecimals(axis, step);
}

void SetRoundTicks(QValueAxis* axis, double low, double high)
{
    const double step = RoundStep(low, high, true);
    axis->setRange(low, high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(low / step - 1e-9) * step);
    axis->setTickInterval(step);
    SetLabelDecimals(axis, step);
}

} // namespace ledbuck::ui
