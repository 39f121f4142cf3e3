/*
 * Checks how a DesignAidsView turns a computed design into tooltips, accessible descriptions,
 * plain text lines and a warning icon. Each test builds a Labels fixture, runs three input values
 * through CalculateDesign and ComputeDesignAids for the Main01 product, hands the result to show()
 * and reads the labels and the view back. The labels sit on a bare widget, so no calculator window
 * is opened. Two of the tests show several designs in a row on one view, to check that nothing of
 * an earlier one stays behind.
 */
#include "calculate_design.h"
#include "windows/design_aids_view.h"

#include "calculator_windows.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// ComputeDesignAids gets the same dv that CalculateDesign has just run on, so the order matters. A
// design that does not complete ends the whole test program through qFatal, because QVERIFY cannot
// be used in a function that returns a value.
DesignAids AidsFor(double vin, double vled, double iled)
{
    DesignVariables dv;
    dv.Vin = vin;
    dv.Vled = vled;
    dv.Iled = iled;
    if (CalculateDesign(Main01(), dv, DimmingInput::Empty()) != DesignOutcome::Completed)
        qFatal("design %g/%g/%g does not complete", vin, vled, iled);
    return ComputeDesignAids(dv, Main01().timing);
}

// Four result labels on a schematic stand-in, placed as in the RQ4860
// window.
struct Labels {
    Labels()
    {
        picture.resize(1000, 400);
        const auto add = [this](QRect r) {
            auto* l = new QLabel(QStringLiteral("x"), &picture);
            l->setGeometry(r);
            return l;
        };
        sense = add({600, 312, 97, 17});
        inductor = add({608, 160, 153, 17});
        dutyMin = add({448, 176, 105, 17});
        // Covers rows 144 to 160, and the inductor label starts at row 160 with the same left
        // edge, so an icon taller than this label reaches into the inductor's row.
        frequency = add({608, 144, 129, 17});
        view = std::make_unique<DesignAidsView>(sense, inductor, dutyMin, frequency);
        // A child widget's isVisible() stays false until its parent is shown, and the tests ask
        // that of the icon.
        picture.show();
    }
    QWidget picture;
    QLabel* sense;
    QLabel* inductor;
    QLabel* dutyMin;
    QLabel* frequency;
    // Declared last, so it is destroyed first, while picture and the labels it owns still exist.
    std::unique_ptr<DesignAidsView> view;
};

} // namespace

class DesignAidsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describesTheLabels_data();
    void describesTheLabels();
    void warningIconFollowsTheLastDesign();
    void warningIconSitsRightOfTheFrequency_data();
    void warningIconSitsRightOfTheFrequency();
    void missingChoicesLeaveNoTooltip();
};

void DesignAidsViewTest::describesTheLabels_data()
{
    QTest::addColumn<double>("vin");
    QTest::addColumn<double>("vled");
    QTest::addColumn<double>("iled");
    QTest::addColumn<QString>("sense");
    QTest::addColumn<QString>("inductor");
    QTest::addColumn<QString>("contrast");
    // Empty where the design gives no warning and the icon must stay hidden.
    QTest::addColumn<QString>("warning");

    // The peak is the LED current plus half the ripple, 0.35 + 0.1535 / 2 = 0.4267A, and the
    // inductor's rating is 1.2 times that, 0.5121A.
    QTest::newRow("24V 12V 0.35A")
        << 24.0 << 12.0 << 0.35
        << QStringLiteral("E96电阻: 0.715ohm，LED电流 0.3497A (误差 -0.0999%)，功率 0.04549W，选用 1/10W\n"
                          "E24电阻: 0.68ohm，LED电流 0.3676A (误差 +5.042%)，功率 0.04783W，选用 1/10W")
        << QStringLiteral("E12电感: 150uH，纹波 0.1535A (LED电流的 43.85%)，峰值电流 0.4267A，耐流 0.5121A")
        << QStringLiteral("调光对比度: 100:1") << QString();
    // At 25kHz a period lasts 40us, and the on-time of 1.493us just misses the 1.5us minimum.
    QTest::newRow("100V 3V 1A: on-time too short")
        << 100.0 << 3.0 << 1.0
        << QStringLiteral("E96电阻: 0.249ohm，LED电流 1.004A (误差 +0.4016%)，功率 0.009366W，选用 1/16W\n"
                          "E24电阻: 0.24ohm，LED电流 1.042A (误差 +4.167%)，功率 0.009717W，选用 1/16W")
        << QStringLiteral("E12电感: 270uH，纹波 0.4279A (LED电流的 42.79%)，峰值电流 1.214A，耐流 1.457A")
        << QStringLiteral("调光对比度: 100:1")
        << QStringLiteral("250kHz至25kHz之间没有满足最小导通时间1.5us的频率：25kHz时导通时间仅1.493us");
    // The two resistors fall on either side of a step in the ratings: 0.25W still takes 1/2W,
    // while 0.2594W takes 1W.
    QTest::newRow("12V 11.7V 1A: off-time too short")
        << 12.0 << 11.7 << 1.0
        << QStringLiteral("E96电阻: 0.249ohm，LED电流 1.004A (误差 +0.4016%)，功率 0.25W，选用 1/2W\n"
                          "E24电阻: 0.24ohm，LED电流 1.042A (误差 +4.167%)，功率 0.2594W，选用 1W")
        << QStringLiteral("E12电感: 3.9uH，纹波 0.48A (LED电流的 48%)，峰值电流 1.24A，耐流 1.488A")
        << QStringLiteral("调光对比度: 100:1")
        << QStringLiteral("250kHz至25kHz之间没有满足最小关断时间1.2us的频率：25kHz时关断时间仅0.16us");
    // Beyond the 3W rating the text asks for a larger resistor instead of choosing one, and this
    // alone raises no warning.
    QTest::newRow("100A needs more than 3W")
        << 24.0 << 12.0 << 100.0
        << QStringLiteral("E96电阻: 0.00249ohm，LED电流 100.4A (误差 +0.4016%)，功率 13.06W，需要大于3W的电阻\n"
                          "E24电阻: 0.0024ohm，LED电流 104.2A (误差 +4.167%)，功率 13.55W，需要大于3W的电阻")
        << QStringLiteral("E12电感: 0.47uH，纹波 48.98A (LED电流的 48.98%)，峰值电流 124.5A，耐流 149.4A")
        << QStringLiteral("调光对比度: 100:1") << QString();
}

void DesignAidsViewTest::describesTheLabels()
{
    QFETCH(double, vin);
    QFETCH(double, vled);
    QFETCH(double, iled);
    QFETCH(QString, sense);
    QFETCH(QString, inductor);
    QFETCH(QString, contrast);
    QFETCH(QString, warning);

    Labels l;
    l.view->show(AidsFor(vin, vled, iled));

    const struct {
        QLabel* label;
        QString text;
    } described[] = {{l.sense, sense}, {l.inductor, inductor}, {l.dutyMin, contrast}};
    for (const auto& d : described) {
        QCOMPARE(d.label->toolTip(), d.text);
        QCOMPARE(AccessibleText(d.label, QAccessible::Description), d.text);
    }

    QLabel* icon = l.view->warningIcon();
    QCOMPARE(icon->isVisible(), !warning.isEmpty());
    QCOMPARE(icon->toolTip(), warning);
    // Read as headline and detail, once each.
    if (!warning.isEmpty())
        QCOMPARE(AccessibleText(icon, QAccessible::Name) + QStringLiteral("：")
                     + AccessibleText(icon, QAccessible::Description),
                 warning);

    // The sense tooltip holds two lines, so a design without a warning gives four lines here and
    // one with a warning gives five.
    QStringList lines = sense.split(QLatin1Char('\n'));
    lines << inductor << contrast;
    if (!warning.isEmpty())
        lines << QStringLiteral("警告: ") + warning;
    QCOMPARE(l.view->lines(), lines);
}

void DesignAidsViewTest::warningIconFollowsTheLastDesign()
{
    Labels l;
    QLabel* icon = l.view->warningIcon();
    QVERIFY(!icon->isVisible());
    QVERIFY(l.view->lines().isEmpty());
    // This design's on-time is too short, so the icon must appear; the next one has no warning and
    // must clear the tooltip as well as hide the icon.
    l.view->show(AidsFor(100, 3, 1));
    QVERIFY(icon->isVisible());
    l.view->show(AidsFor(24, 12, 0.35));
    QVERIFY(!icon->isVisible());
    QVERIFY(icon->toolTip().isEmpty());
    QVERIFY(!l.view->lines().join(QLatin1Char('\n')).contains(QStringLiteral("警告")));
}

void DesignAidsViewTest::warningIconSitsRightOfTheFrequency_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("inductor");
    QTest::addColumn<int>("pixelSize"); // the labels' font
    QTest::newRow("frequency longer") << "工作频率: 25kHz" << "电感值: 3.9uH" << 11;
    QTest::newRow("inductor longer, its row reached") << "工作频率: 25kHz" << "电感值: 1234.5uH" << 11;
    QTest::newRow("English, a larger font") << "Switch freq: 25kHz" << "Inductance: 3.9uH" << 22;
}

// Right after the frequency's text, level with its top, as tall as one and
// a half lines of its font; over no label's text.
void DesignAidsViewTest::warningIconSitsRightOfTheFrequency()
{
    QFETCH(QString, frequency);
    QFETCH(QString, inductor);
    QFETCH(int, pixelSize);
    Labels l;
    QFont font = l.frequency->font();
    font.setPixelSize(pixelSize);
    for (QLabel* label : {l.sense, l.inductor, l.dutyMin, l.frequency}) {
        label->setFont(font);
        // The fixture's sizes suit an 11 pixel font; at 22 a label of 129 by 17 becomes 258 by 34.
        label->resize(label->width() * pixelSize / 11, label->height() * pixelSize / 11);
    }
    // Keeps the one-row overlap after scaling: bottom() is top + height - 1, so 160 at 11 pixels
    // and 177 at 22.
    l.inductor->move(l.inductor->x(), l.frequency->geometry().bottom());
    l.frequency->setText(frequency);
    l.inductor->setText(inductor);
    // A design that warns, shown only after fonts and texts are set, since the expected place is
    // measured from them.
    l.view->show(AidsFor(12, 11.7, 1));
    const QRect icon = l.view->warningIcon()->geometry();
    const QFontMetrics metrics(font);
    const auto textEnd = [&](const QLabel* label) { return label->x() + metrics.horizontalAdvance(label->text()); };
    QCOMPARE(icon.size(), QSize(1, 1) * static_cast<int>(std::lround(1.5 * metrics.height())));
    QCOMPARE(icon.top(), l.frequency->y());
    // The inductor's text counts only if the icon reaches below that label's top; otherwise 0
    // leaves the frequency's text to decide.
    const int after = std::max(textEnd(l.frequency), icon.bottom() > l.inductor->y() ? textEnd(l.inductor) : 0);
    QVERIFY2(icon.left() >= after && icon.left() - after <= metrics.height() / 2,
             qPrintable(QStringLiteral("%1 after %2").arg(icon.left()).arg(after)));
    for (const QLabel* label : {l.sense, l.inductor, l.dutyMin, l.frequency}) {
        // Measures the text's own width, as the icon may cover the blank rest of a label.
        const QRect text(label->pos(), QSize(metrics.horizontalAdvance(label->text()), label->height()));
        QVERIFY2(!text.intersects(icon), qPrintable(label->text()));
    }
    // Size and place alone would also pass for an icon with no picture.
    QVERIFY(!l.view->warningIcon()->pixmap().isNull());
}

// A negative current gives neither a resistor nor an inductor to buy; the
// tooltips of an earlier design must not stay.
void DesignAidsViewTest::missingChoicesLeaveNoTooltip()
{
    Labels l;
    l.view->show(AidsFor(24, 12, 0.35));
    // The design still completes with -1, or AidsFor would end the program. The contrast remains,
    // and lines() drops the missing choices rather than leaving blank entries.
    l.view->show(AidsFor(24, 12, -1));
    QVERIFY(l.sense->toolTip().isEmpty());
    QVERIFY(l.inductor->toolTip().isEmpty());
    QCOMPARE(l.dutyMin->toolTip(), QStringLiteral("调光对比度: 100:1"));
    QCOMPARE(l.view->lines(), QStringList{QStringLiteral("调光对比度: 100:1")});
}

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(DesignAidsViewTest)
#include "design_aids_view_test.moc"
