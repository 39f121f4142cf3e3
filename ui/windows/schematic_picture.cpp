/*
 * Draws a schematic from an SVG resource inside a sunken, focusable frame and carries the menu
 * actions and shortcuts that go with it. The outer box holds the renderer, scale and view state,
 * and an inner canvas reads them each time it paints. Changes of scale or focus therefore end in
 * an update() of the canvas, which renders the drawing again only when scale or pixel density
 * differs from its cached pixmap. The actions are only created here; what they trigger is
 * connected through the accessors.
 */
#include "windows/schematic_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace ledbuck::ui {

class SchematicPicture::Canvas : public QWidget {
public:
    Canvas(SchematicPicture& owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // Qt then skips erasing the background, so paintEvent must cover every pixel itself; its
        // fillRect over the whole area does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.drawPixmap(0, 0, rendered());
        if (owner_.hasFocus()) {
            // The picture box has the focus: a frame one pixel inside the
            // border, white dots on black, which shows on the drawing's
            // black margin and on button face alike.
            const QRect frame = rect().adjusted(1, 1, -2, -2);
            // drawRect's outline reaches one pixel beyond the rectangle's width and height, hence
            // the -2 above: in a canvas 100 pixels wide it runs from column 1 to 98, leaving
            // column 99 free.
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(frame);
            p.setPen(QPen(Qt::white, 0, Qt::DotLine));
            p.drawRect(frame);
        }
    }

private:
    // The drawing rasterised once per pixel density: in device pixels, so it
    // stays sharp on dense screens while keeping its layout size.
    const QPixmap& rendered()
    {
        const qreal ratio = devicePixelRatioF();
        if (cache_.isNull() || cache_.devicePixelRatio() != ratio || cacheScale_ != owner_.scale_) {
            const QSizeF drawn = QSizeF(owner_.pictureSize_) * owner_.scale_;
            // In device pixels: a 400 by 300 drawing at scale 1 and ratio 1.5 gets a 600 by 450
            // pixmap.
            cache_ = QPixmap((drawn * ratio).toSize());
            // Set before the painter opens, so that it works in layout units and the drawn
            // rectangle fills the whole pixmap.
            cache_.setDevicePixelRatio(ratio);
            // A new pixmap's content is undefined; black is what shows wherever the drawing is
            // transparent.
            cache_.fill(Qt::black);
            QPainter painter(&cache_);
            owner_.renderer_.render(&painter, QRectF(QPointF(0, 0), drawn));
            cacheScale_ = owner_.scale_;
        }
        return cache_;
    }

    SchematicPicture& owner_;
    QPixmap cache_;
    double cacheScale_ = 1;
};

namespace {

class SchematicPictureAccessible final : public QAccessibleWidget {
public:
    // A picture with its results on it, for screen readers an image with its
    // name rather than a frame inside the window's frame.
    explicit SchematicPictureAccessible(SchematicPicture* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!static_cast<const SchematicPicture*>(widget())->inView())
            s.invisible = true;
        return s;
    }
};

// Returning null lets Qt go on to its other factories; an interface returned is owned by Qt's
// accessibility cache.
QAccessibleInterface* SchematicPictureFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(SchematicPicture::staticMetaObject.className()))
        if (auto* picture = qobject_cast<SchematicPicture*>(object))
            return new SchematicPictureAccessible(picture);
    return nullptr;
}

} // namespace

SchematicPicture::SchematicPicture(const QString& resource, QSize pictureSize, QWidget* parent)
    : QFrame(parent), renderer_(resource), pictureSize_(pictureSize)
{
    static const bool installed = [] {
        QAccessible::installFactory(&SchematicPictureFactory);
        return true;
    }();
    (void)installed;
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    client_ = new Canvas(*this, this);
    client_->setObjectName(QStringLiteral("Picture1Client"));

    copyResults_ = new QAction(tr("复制结果"), this);
    copyResults_->setShortcuts(QKeySequence::Copy);
    // Limited to the box and its children, so the copy keys keep their own meaning in the window's
    // other fields.
    copyResults_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyPicture_ = new QAction(tr("复制图片"), this);
    operatingRange_ = new QAction(tr("工作范围…"), this);
    operatingRange_->setShortcut(kOperatingRangeKey);
    operatingRange_->setShortcutContext(Qt::WindowShortcut);
    losses_ = new QAction(tr("损耗与温度…"), this);
    losses_->setShortcut(kLossesKey);
    losses_->setShortcutContext(Qt::WindowShortcut);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    const auto windowWide = [this](const QString& text, QKeyCombination key) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    openDesign_ = windowWide(tr("打开设计…"), kOpenDesignKey);
    saveDesign_ = windowWide(tr("保存设计"), kSaveDesignKey);
    saveDesignAs_ = windowWide(tr("设计另存为…"), kSaveDesignAsKey);
    recentDesigns_ = new QMenu(tr("最近的设计"), this);
    recentDesigns_->setObjectName(QStringLiteral("RecentDesigns"));
    auto* reportSeparator = new QAction(this);
    reportSeparator->setSeparator(true);
    exportReport_ = new QAction(tr("导出报告…"), this);
    printReport_ = windowWide(tr("打印…"), kPrintReportKey);
    // The order here is the menu's order, and adding the actions to the widget is also what makes
    // their shortcuts work.
    addActions({copyResults_, copyPicture_, operatingRange_, losses_, separator, openDesign_, saveDesign_,
                saveDesignAs_, recentDesigns_->menuAction(), reportSeparator, exportReport_, printReport_});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Grabbing the canvas takes in its child labels but leaves out the box's sunken border.
QPixmap SchematicPicture::grabWithLabels() const { return client_->grab(); }

void SchematicPicture::setScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    // The canvas keeps its size; the next paint finds cacheScale_ out of date and renders anew.
    client_->update();
}

} // namespace ledbuck::ui

namespace ledbuck::ui {

void SchematicPicture::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // contentsRect() leaves out the two-pixel border, so the canvas never covers it.
    client_->setGeometry(contentsRect());
}

void SchematicPicture::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    client_->update();
}

void SchematicPicture::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    client_->update();
}

} // namespace ledbuck::ui
