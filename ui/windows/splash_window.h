#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ledbuck::ui {

// start_logo: a borderless logo window that fades in, waits for its timer,
// fades out, hides and hands over to the product selection.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    // handOver runs once the splash has faded out and hidden.
    explicit SplashWindow(std::function<void()> handOver);

    // What showing it the first time does: made layered and fully
    // transparent while hidden, shown, then faded in over 1,021 steps
    // without returning to the event loop.
    void load();

    QTimer& timer1() { return timer1_; }

    static constexpr int kFadeInSteps = 1021;
    static constexpr int kFadeOutSteps = 256;
    // Alpha of fade-in step i: i / 4 to the nearest integer, halves to even.
    static std::int16_t FadeInAlpha(int step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void timer1Elapsed();
    void setAlpha(std::int16_t alpha);

    std::function<void()> handOver_;
    QTimer timer1_;
    QPixmap logo_;
};

} // namespace ledbuck::ui
