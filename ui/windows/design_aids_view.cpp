/*
 * Turns one design's aids into translated text and puts it on labels that the caller already has.
 * DesignAidsTextsFor() words the aids and leaves the text of a missing resistor, inductor or
 * warning empty. The view's show() passes those texts to the labels and the warning icon, then
 * keeps the same wording as lines for copying. The view holds plain pointers to the labels, so
 * they must still exist at each show() or place().
 */
#include "windows/design_aids_view.h"

#include "value_text.h"
#include "windows/warning_icon.h"

#include <QCoreApplication>
#include <QLabel>

namespace ledbuck::ui {

namespace {

constexpr int kShownDigits = kAidShownDigits;

// The aids' texts, translated in a context of their own.
struct AidTexts {
    Q_DECLARE_TR_FUNCTIONS(DesignAids)
};

QString Number(double value) { return QString::fromStdString(NumberToText(value)); }
QString Brief(double value) { return Number(RoundToSignificantDigits(value, kShownDigits)); }

// The sign is decided on the unrounded value; zero and negative values stand as Brief() gives
// them.
QString SignedPercent(double percent)
{
    const QString text = Brief(percent);
    return percent > 0 ? QLatin1Char('+') + text : text;
}

QString SenseLine(const char* series, const SenseResistorChoice& c)
{
    const QString rating = c.rating ? AidTexts::tr("选用 %1W").arg(QString::fromUtf8(c.rating->text.data(),
                                                                       static_cast<qsizetype>(c.rating->text.size())))
                                    : AidTexts::tr("需要大于3W的电阻");
    // One arg() call fills all the markers in a single pass, so a percent sign inside an inserted
    // text is not taken for a marker. In "%4%" the second sign is literal.
    return AidTexts::tr("%1电阻: %2ohm，LED电流 %3A (误差 %4%)，功率 %5W，%6")
        .arg(QLatin1String(series), Number(c.resistance), Brief(c.ledCurrent), SignedPercent(c.errorPercent),
             Brief(c.power), rating);
}

QString InductorLine(const InductorChoice& c)
{
    constexpr double kMicrohenriesPerHenry = 1e6;
    constexpr double kPercent = 100;
    // Inductance comes in henries and the ripple ratio as a fraction: 0.000047 becomes 47uH and
    // 0.3 becomes 30%.
    return AidTexts::tr("E12电感: %1uH，纹波 %2A (LED电流的 %3%)，峰值电流 %4A，耐流 %5A")
        .arg(Brief(c.inductance * kMicrohenriesPerHenry), Brief(c.ripple), Brief(c.rippleRatio * kPercent),
             Brief(c.peakCurrent), Brief(c.currentRating));
}

// The band, the minimum and the time as the product's timing gives them:
// the headline says what no frequency meets, the detail the time at the
// lowest frequency.
struct WarningParts {
    QString headline;
    QString detail;
};

WarningParts WarningTexts(const NoFrequencyWarning& w)
{
    constexpr double kMicrosecondsPerSecond = 1e6;
    constexpr double kKilohertzPerHertz = 1e-3;
    const SwitchTiming& t = w.timing;
    const QString highest = Brief(t.highestFrequencyHz * kKilohertzPerHertz);
    const QString lowest = Brief(t.lowestFrequencyHz * kKilohertzPerHertz);
    // The on-time is tested first, so when both times are too short only the on-time is reported.
    // Any warning without onTimeShort is worded as an off-time one.
    if (w.onTimeShort)
        return {AidTexts::tr("%1kHz至%2kHz之间没有满足最小导通时间%3us的频率")
                    .arg(highest, lowest, Brief(t.minOnTimeS * kMicrosecondsPerSecond)),
                AidTexts::tr("%1kHz时导通时间仅%2us").arg(lowest, Brief(w.ton * kMicrosecondsPerSecond))};
    return {AidTexts::tr("%1kHz至%2kHz之间没有满足最小关断时间%3us的频率")
                .arg(highest, lowest, Brief(t.minOffTimeS * kMicrosecondsPerSecond)),
            AidTexts::tr("%1kHz时关断时间仅%2us").arg(lowest, Brief(w.toff * kMicrosecondsPerSecond))};
}

// An empty text clears both, so an aid the new design lacks does not keep the previous design's
// words.
void Describe(QLabel* label, const QString& text)
{
    label->setToolTip(text);
    label->setAccessibleDescription(text);
}

} // namespace

QStringList DesignAidsTexts::aidLines() const
{
    QStringList out;
    // The sense resistor block can hold two lines. Empty blocks are skipped because splitting an
    // empty string would still give one blank line.
    for (const QString& block : {senseResistor, inductor, contrast})
        if (!block.isEmpty())
            out += block.split(QLatin1Char('\n'));
    return out;
}

QStringList DesignAidsTexts::lines() const
{
    QStringList out = aidLines();
    if (!warning.isEmpty())
        out += AidTexts::tr("警告: %1").arg(warning);
    return out;
}

DesignAidsTexts DesignAidsTextsFor(const DesignAids& aids)
{
    DesignAidsTexts t;
    QStringList sense;
    if (aids.senseE96)
        sense += SenseLine("E96", *aids.senseE96);
    if (aids.senseE24)
        sense += SenseLine("E24", *aids.senseE24);
    t.senseResistor = sense.join(QLatin1Char('\n'));
    if (aids.inductorE12)
        t.inductor = InductorLine(*aids.inductorE12);
    t.contrast = AidTexts::tr("调光对比度: %1:1").arg(Brief(aids.contrastRatio));
    if (aids.noFrequency) {
        const WarningParts parts = WarningTexts(*aids.noFrequency);
        t.warningHeadline = parts.headline;
        t.warningDetail = parts.detail;
        t.warning = AidTexts::tr("%1：%2").arg(parts.headline, parts.detail);
    }
    return t;
}

// The icon becomes a sibling of the frequency label, which must therefore not be null.
DesignAidsView::DesignAidsView(QLabel* senseResistor, QLabel* inductor, QLabel* dutyMin, QLabel* frequency)
    : senseResistor_(senseResistor)
    , inductor_(inductor)
    , dutyMin_(dutyMin)
    , frequency_(frequency)
    , warningIcon_(new WarningIcon(frequency->parentWidget()))
{
    place();
}

void DesignAidsView::place() { warningIcon_->placeBeside(*frequency_); }

void DesignAidsView::show(const DesignAids& aids)
{
    const DesignAidsTexts t = DesignAidsTextsFor(aids);
    Describe(senseResistor_, t.senseResistor);
    Describe(inductor_, t.inductor);
    Describe(dutyMin_, t.contrast);
    warningIcon_->setWarning(t.warning, t.warningHeadline, t.warningDetail);
    // The place depends on the frequency label's text, so the caller sets that text before show().
    place();
    lines_ = t.lines();
}

} // namespace ledbuck::ui
