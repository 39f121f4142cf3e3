#include "windows/splash_window.h"
#include "windows/window_accessibility.h"

#include "platform/form_alpha.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace ledbuck::ui {

namespace {
constexpr int kClientWidth = 885;   // twips
constexpr int kClientHeight = 1155; // twips
constexpr int kTimer1Interval = 3000; // milliseconds, counted from creation
} // namespace

SplashWindow::SplashWindow(std::function<void()> handOver)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , handOver_(std::move(handOver))
{
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("start_logo"));
    setWindowTitle(QStringLiteral("Information")); // the same in every language
    // Closed from outside before its timer fired, it goes with its timer,
    // and with no window left the program ends: Qt leaves splash windows
    // out of that rule unless told.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // Read as the BMP it is: left to guess, the reader would first load
    // every image format plugin to ask each whether it knows the file.
    QImageReader logo(QStringLiteral(":/assets/logo.bmp"), "bmp");
    logo.setAutoDetectImageFormat(false);
    logo_ = QPixmap::fromImage(logo.read());

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(kTimer1Interval);
    connect(&timer1_, &QTimer::timeout, this, &SplashWindow::timer1Elapsed);
    timer1_.start();
}

std::int16_t SplashWindow::FadeInAlpha(int step)
{
    return static_cast<std::int16_t>(std::nearbyint(step / 4.0));
}

void SplashWindow::setAlpha(std::int16_t alpha)
{
    // Translucent, black as the colour key.
    SetFormAlpha(*this, -1, 0, alpha, 0);
}

void SplashWindow::load()
{
    setAlpha(0);
    move(CentredTopLeft(size())); // borderless: outer and client are one
    show();
    for (int i = 0; i < kFadeInSteps; ++i) {
        setAlpha(FadeInAlpha(i));
        repaint();
    }
}

void SplashWindow::timer1Elapsed()
{
    timer1_.stop();
    for (int i = 0; i < kFadeOutSteps; ++i) {
        setAlpha(static_cast<std::int16_t>(255 - i));
        repaint();
    }
    hide();
    handOver_();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // One picture pixel per device pixel, from the top-left, clipped: at
    // higher densities the window grows and white shows beyond the logo.
    // Set on the member, not a copy, so the fades' 1,278 repaints copy no
    // pixels.
    if (logo_.devicePixelRatio() != devicePixelRatioF())
        logo_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(this);
    p.drawPixmap(0, 0, logo_);
}

} // namespace ledbuck::ui
