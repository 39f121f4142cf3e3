#include "windows/warning_icon.h"

#include "windows/window_accessibility.h"

#include <QFocusEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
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

namespace {

// Where a label's text ends, in its parent's coordinates.
int TextEnd(const QLabel& label)
{
    const QRect room = label.contentsRect().translated(label.pos());
    const int width = label.fontMetrics().horizontalAdvance(label.text());
    if (label.alignment() & Qt::AlignRight)
        return room.right();
    if (label.alignment() & Qt::AlignHCenter)
        return room.center().x() + (width + 1) / 2;
    return room.left() + width - 1;
}

} // namespace

void WarningIcon::placeBeside(const QLabel& beside)
{
    const int em = beside.fontMetrics().height();
    const int side = static_cast<int>(std::lround(kSizeEms * em));
    const int gap = std::max(1, static_cast<int>(std::lround(kGapEms * em)));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    setPixmap(icon.pixmap(QSize(side, side), devicePixelRatioF()));
    QRect place(TextEnd(beside) + 1 + gap, beside.y(), side, side);
    // Past the text of every label whose rows it reaches, this one's first.
    if (QWidget* parent = beside.parentWidget())
        for (const QLabel* other : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->isVisibleTo(parent) && other->x() < place.left()
                && other->geometry().top() <= place.bottom() && other->geometry().bottom() >= place.top())
                place.moveLeft(std::max(place.left(), TextEnd(*other) + 1 + gap));
    setGeometry(place);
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
