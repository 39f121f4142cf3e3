#include "windows/window_accessibility.h"

#include "windows/calculator_window.h"
#include "windows/history_window.h"
#include "windows/losses_window.h"
#include "windows/operating_range_window.h"
#include "windows/product_select_window.h"
#include "windows/splash_window.h"
#include "windows/warning_icon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

namespace ledbuck::ui {

namespace {

bool Is(const QString& className, const QMetaObject& meta) { return className == QLatin1String(meta.className()); }

// An editable combo box that keeps the name it was given: the toolkit's own
// reads the box's text as its name on this platform, so a screen reader
// would hear the box renamed by whatever was picked. The text is the value.
// Its list is a child only while the list is open: closed, its items are
// nowhere to be seen.
class NamedComboAccessible final : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.expandable = true;
        s.expanded = popupOpen();
        s.collapsed = !s.expanded;
        return s;
    }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> c = children();
        return index >= 0 && index < c.size() ? QAccessible::queryAccessibleInterface(c[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (popupOpen())
                combo()->hidePopup();
            else
                combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    bool popupOpen() const { return combo()->view() && combo()->view()->isVisible(); }

    // The text field, then the list while it is open.
    QList<QWidget*> children() const
    {
        QList<QWidget*> c;
        if (combo()->lineEdit())
            c.append(combo()->lineEdit());
        if (popupOpen())
            c.append(combo()->view());
        return c;
    }
};

QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow()
        && (Is(className, CalculatorWindow::staticMetaObject) || Is(className, ProductSelectWindow::staticMetaObject)
            || Is(className, SplashWindow::staticMetaObject) || Is(className, OperatingRangeWindow::staticMetaObject)
            || Is(className, LossesWindow::staticMetaObject) || Is(className, HistoryWindow::staticMetaObject)))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (Is(className, WarningIcon::staticMetaObject) || Is(className, RangeWarningsLabel::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    // A plot is a chart, named and described, not a filler.
    if (Is(className, QChartView::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (Is(className, QComboBox::staticMetaObject)) {
        auto* combo = static_cast<QComboBox*>(widget);
        if (combo->isEditable() && !combo->accessibleName().isEmpty())
            return new NamedComboAccessible(combo);
    }
    return nullptr;
}

// How long a notice's tooltip may stay at most, milliseconds; the next key
// takes it away first.
constexpr int kNoticeShownMs = 60'000;

// The notice at one control: undoes itself at the next key pressed in the
// control's window (the application sees every key first).
class QuietNotice : public QObject {
public:
    QuietNotice(QWidget& at, const QString& text)
        : QObject(&at), at_(&at), text_(text), before_(at.accessibleDescription())
    {
        setObjectName(QStringLiteral("QuietNotice"));
        qApp->installEventFilter(this);
        describe(text_);
        showTip();
    }

    const QString& text() const { return text_; }

    // Takes the notice back: description as before, tooltip hidden.
    void end()
    {
        setObjectName(QString());
        qApp->removeEventFilter(this);
        if (at_) {
            describe(before_);
            if (QToolTip::isVisible() && QToolTip::text() == text_)
                QToolTip::hideText();
        }
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && at_) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            const auto key = static_cast<const QKeyEvent*>(event)->key();
            const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                || key == Qt::Key_Meta || key == Qt::Key_AltGr;
            if (widget && widget->window() == at_->window() && !modifier)
                end();
        } else if (event->type() == QEvent::KeyRelease) {
            // The tooltip hides at any key released, the release of the key
            // that led to the notice too.
            showTip();
        }
        return false;
    }

private:
    // Once the events on their way are handled: a focus change hides any
    // tooltip.
    void showTip()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (at_ && at_->isVisible() && !(QToolTip::isVisible() && QToolTip::text() == text_))
                    QToolTip::showText(at_->mapToGlobal(QPoint(0, at_->height())), text_, at_, QRect(),
                                       kNoticeShownMs);
            },
            Qt::QueuedConnection);
    }

    void describe(const QString& description)
    {
        at_->setAccessibleDescription(description);
        QAccessibleEvent changed(at_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }

    QPointer<QWidget> at_;
    QString text_;
    QString before_;
};

QuietNotice* NoticeAt(const QWidget& at)
{
    return at.findChild<QuietNotice*>(QStringLiteral("QuietNotice"), Qt::FindDirectChildrenOnly);
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&WindowFactory);
        return true;
    }();
    (void)installed;
}

void SayQuietly(QWidget& at, const QString& text)
{
    if (QuietNotice* before = NoticeAt(at))
        before->end();
    new QuietNotice(at, text);
}

QString QuietNoticeAt(const QWidget& at)
{
    const QuietNotice* notice = NoticeAt(at);
    return notice ? notice->text() : QString();
}

} // namespace ledbuck::ui
