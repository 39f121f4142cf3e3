#include "windows/warning_icon.h"

#include "windows/window_accessibility.h"

#include <QFocusEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace ledbuck::ui {

WarningIcon::WarningIcon(QWidget* parent) : QLabel(parent)
{
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("WarningIcon"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void WarningIcon::setWarning(const QString& text, const QString& headline, const QString& detail)
{
    setToolTip(text);
    setAccessibleName(headline.isEmpty() ? text : headline);
    setAccessibleDescription(headline.isEmpty() ? QString() : detail);
    // Hidden first, so that every warning set turns the alert's showing
    // state on once: that is what screen readers announce.
    const bool focused = hasFocus();
    hide();
    if (!text.isEmpty()) {
        show();
        // A keyboard user who was reading the warning stays on it.
        if (focused)
            setFocus(Qt::OtherFocusReason);
    }
}

void WarningIcon::placeBeside(const QRect& beside, double scale)
{
    const int side = static_cast<int>(std::lround(kSize * scale));
    const int gap = static_cast<int>(std::lround(kGap * scale));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    setPixmap(icon.pixmap(QSize(side, side), devicePixelRatioF()));
    // Level with the label's top: the label below it may start on the
    // label's last pixel row.
    setGeometry(beside.right() + 1 + gap, beside.top(), side, side);
}

void WarningIcon::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // After the focus change has been delivered everywhere: a tooltip hides
    // at any focus event.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
        },
        Qt::QueuedConnection);
    update();
}

void WarningIcon::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    if (QToolTip::isVisible() && QToolTip::text() == toolTip())
        QToolTip::hideText();
    update();
}

void WarningIcon::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The same dotted frame as the picture box's, round the sign's edge.
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(frame);
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    p.drawRect(frame);
}

} // namespace ledbuck::ui
