#pragma once

#include <algorithm>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QValueAxis>

// The labels of a plot's value axis as the chart shows them (a vertical
// axis's labels lead with HTML spaces, left out here).
inline QStringList AxisLabels(const QValueAxis* axis)
{
    QStringList out;
    const QByteArray format = axis->labelFormat().replace(QLatin1String("&nbsp;"), QString()).toLatin1();
    if (axis->tickType() == QValueAxis::TicksDynamic) {
        for (double v = axis->tickAnchor(); v <= axis->max() + 1e-9; v += axis->tickInterval())
            out += QString::asprintf(format.constData(), v);
    } else {
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        for (int i = 0; i < axis->tickCount(); ++i)
            out += QString::asprintf(format.constData(), axis->min() + i * step);
    }
    return out;
}

// Labels that tell their values apart with no needless decimal: all
// distinct, and where they have decimals, one whose last is not 0.
inline bool NoNeedlessDecimals(const QStringList& labels)
{
    if (QSet<QString>(labels.begin(), labels.end()).size() != labels.size())
        return false;
    if (!labels.front().contains(QLatin1Char('.')))
        return true;
    return std::any_of(labels.begin(), labels.end(), [](const QString& v) { return !v.endsWith(QLatin1Char('0')); });
}
