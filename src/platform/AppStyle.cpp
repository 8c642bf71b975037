#include "platform/AppStyle.h"

#include "platform/ButtonKeys.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <optional>
#include <utility>

namespace {

// An icon made by `make` the first time anything about it is asked.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override
    {
        auto* copy = new DeferredIconEngine(m_make);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    QIcon& icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

// Whether dark marks stand out on `ground`.
bool isLight(const QColor& ground)
{
    const QColor c = ground.toRgb();
    return 299 * c.red() + 587 * c.green() + 114 * c.blue() >= 128 * 1000;
}

// The focus frame: dotted, two pixels wide, inside `rect`, and inside the
// button it marks (a check box's caption may stand close to its edges).
void drawFocusFrame(const QStyleOption* option, QRect rect, QPainter* painter, const QWidget* widget)
{
    QColor ground = option->palette.color(QPalette::Button);
    if (const auto* f = qstyleoption_cast<const QStyleOptionFocusRect*>(option); f && f->backgroundColor.isValid())
        ground = f->backgroundColor;
    if (qobject_cast<const QAbstractButton*>(widget))
        rect &= widget->rect();
    const QColor ink = isLight(ground) ? QColor(Qt::black) : QColor(Qt::white);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ink, 2, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

// A view of pages or pictures, which has no current item to mark: the
// focus frame goes around what it shows, in its own frame.
bool framesItsFocus(const QStyleOption* option, const QWidget* widget)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->frameShape != QFrame::NoFrame && qobject_cast<const QGraphicsView*>(widget);
}

// The default button's border, dark, over the edge of the button.
void drawDefaultBorder(const QStyleOption* option, QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 2));
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 2, 2);
    painter->restore();
}

} // namespace

AppStyle::AppStyle() = default;

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        drawFocusFrame(option, option->rect, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelButtonCommand)
        if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option); b && (b->state & State_Enabled)) {
            // The border marks the button Enter presses: the focused one
            // while the focus is on a button.
            const bool pressedByEnter = widget ? ButtonKeys::defaultFor(widget->window()->focusWidget()) == widget
                                               : bool(b->features & QStyleOptionButton::DefaultButton);
            if (pressedByEnter)
                drawDefaultBorder(option, painter);
        }
}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The picture depends only on the direction of the text; neither the
    // option nor the widget may outlive this call.
    std::optional<Qt::LayoutDirection> direction;
    if (option)
        direction = option->direction;
    const QPointer<QStyle> base = baseStyle();
    return QIcon(new DeferredIconEngine([base, standardIcon, direction] {
        if (!base)
            return QIcon();
        if (!direction)
            return base->standardIcon(standardIcon);
        QStyleOption o;
        o.direction = *direction;
        return base->standardIcon(standardIcon, &o);
    }));
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    // The platform's style marks the current tab with a faint frame of its
    // own, which it draws past this style.
    if (element == CE_TabBarTabLabel && (option->state & State_HasFocus))
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab unmarked(*tab);
            unmarked.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &unmarked, painter, widget);
            drawFocusFrame(option, tab->rect.adjusted(3, 3, -3, -3), painter, widget);
            return;
        }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ShapedFrame && (option->state & State_HasFocus) && framesItsFocus(option, widget))
        drawFocusFrame(option, option->rect.adjusted(1, 1, -1, -1), painter, widget);
    // The platform's style marks a push button's focus only by the colour
    // of its edge, which is the default button's colour too.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawFocusFrame(option, subElementRect(SE_PushButtonFocusRect, option, widget), painter, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect r = QProxyStyle::subElementRect(element, option, widget);
    // Room inside the view's edge for the focus frame.
    if (element == SE_ShapedFrameContents && framesItsFocus(option, widget))
        return r.adjusted(3, 3, -3, -3);
    return r;
}
