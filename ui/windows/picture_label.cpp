#include "windows/picture_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

#include <algorithm>

namespace ledbuck::ui {

namespace {

class PictureLabelAccessible final : public QAccessibleWidget {
public:
    explicit PictureLabelAccessible(PictureLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const PictureLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }

    // The label for its buddy, as a label beside a box is: the result it
    // heads, or the schematic whose part's value it is.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QWidget* buddy = static_cast<const PictureLabel*>(widget())->buddy())
                if (QAccessibleInterface* target = QAccessible::queryAccessibleInterface(buddy))
                    rels.append({target, QAccessible::Labelled});
        return rels;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!static_cast<const PictureLabel*>(widget())->isShownToUser())
            s.invisible = true;
        return s;
    }
};

QAccessibleInterface* PictureLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(PictureLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<PictureLabel*>(object))
            return new PictureLabelAccessible(label);
    return nullptr;
}

} // namespace

PictureLabel::PictureLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&PictureLabelFactory);
        return true;
    }();
    (void)installed;
}

bool PictureLabel::isShownToUser() const
{
    // visibleRegion() is what the parents' bounds leave of the label.
    return partOfCircuit_ && isVisible() && text() != objectName() && !visibleRegion().isEmpty();
}

void PictureLabel::place(const QRect& designed, int widest)
{
    designed_ = designed;
    widest_ = widest;
    fitText();
}

void PictureLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}

void PictureLabel::fitText()
{
    if (designed_.isNull())
        return;
    const QFontMetrics metrics = fontMetrics();
    if (widest_ <= designed_.width() || metrics.horizontalAdvance(text()) <= designed_.width()) {
        setWordWrap(false);
        return setGeometry(designed_);
    }
    // The text's lines as the label draws them, each at most widest_ wide.
    const QRect text = metrics.boundingRect(QRect(0, 0, widest_, QWIDGETSIZE_MAX), Qt::AlignCenter | Qt::TextWordWrap,
                                            this->text());
    setWordWrap(text.height() > metrics.height());
    // More lines keep the room the row leaves above and below its one line.
    const QSize size(std::max(text.width(), designed_.width()),
                     std::max(text.height() - metrics.height(), 0) + designed_.height());
    // Half the growth on either side: the centre stays within half a pixel.
    setGeometry(designed_.left() - (size.width() - designed_.width()) / 2, designed_.bottom() + 1 - size.height(),
                size.width(), size.height());
}

} // namespace ledbuck::ui
