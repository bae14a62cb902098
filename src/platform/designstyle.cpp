#include "designstyle.h"

#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>
#include <QPalette>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

DesignPixelStyle::DesignPixelStyle(const QString& key) : QProxyStyle(key) {}

int DesignPixelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_ScrollBarExtent:
        break;
    default:
        return value;
    }
    // The style grows these with the density its text is set at.
    double dpi = 0;
    if (option)
        dpi = option->fontMetrics.fontDpi();
    if (!(dpi > 0)) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    }
    if (!(dpi > 96.0))
        return value;
    return std::max(1, static_cast<int>(std::lround(value * 96.0 / dpi)));
}

namespace {

// The frames this style draws itself: not flat, not checkable; with a caption or without (their
// border then stands where it would stand with one, as every frame's does in the design).
const QStyleOptionGroupBox* DesignFrame(QStyle::ComplexControl control, const QStyleOptionComplex* option)
{
    if (control != QStyle::CC_GroupBox)
        return nullptr;
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box || (box->features & QStyleOptionFrame::Flat) ||
        (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

// Where the caption starts, from the frame's left edge, and the gap the border leaves each side
// of it.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

}  // namespace

QRect DesignPixelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                       const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = DesignFrame(control, option);
    if (!box || (sub != SC_GroupBoxFrame && sub != SC_GroupBoxLabel))
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect all = option->rect;
    const int captionHeight = box->fontMetrics.height();
    if (sub == SC_GroupBoxFrame)
        return all.adjusted(0, captionHeight / 2, 0, 0);
    if (box->text.isEmpty())
        return {};
    const int captionWidth = box->fontMetrics.horizontalAdvance(box->text);
    return QRect(all.left() + kCaptionIndent, all.top(), std::min(captionWidth, all.width() - kCaptionIndent), captionHeight);
}

void DesignPixelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = DesignFrame(control, option);
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The border first, broken where the caption stands, then the caption.
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        // An etched line: the base style's own frame keeps its border below the caption's height
        // whatever rectangle it is given.
        painter->save();
        if (!caption.isEmpty())
            painter->setClipRegion(QRegion(option->rect).subtracted(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0)));
        qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette, true, 1, 0);
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !caption.isEmpty()) {
        int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, caption, alignment, box->palette, box->state & State_Enabled, box->text,
                              QPalette::WindowText);
    }
}

void DesignPixelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const qreal ratio = painter && painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (element != PE_Frame || !option || option->rect.isEmpty() || ratio == std::floor(ratio) ||
        !painter->worldTransform().isIdentity()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The box's screen pixels, its edges rounded as the window system places the box and its
    // contents; the base style's frame, drawn at a ratio of one on a picture of that size, puts
    // its lines on the outermost of them.
    const QTransform toScreen = painter->deviceTransform();
    const QRectF onScreen = toScreen.mapRect(QRectF(option->rect));
    const QPoint from(qRound(onScreen.left()), qRound(onScreen.top()));
    const QPoint to(qRound(onScreen.right()), qRound(onScreen.bottom()));
    if (to.x() - from.x() < 2 || to.y() - from.y() < 2) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QImage picture(QSize(to.x() - from.x(), to.y() - from.y()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        QStyleOptionFrame copy(*frame);
        copy.rect = picture.rect();
        QProxyStyle::drawPrimitive(element, &copy, &onPicture, widget);
    } else {
        QStyleOption copy(*option);
        copy.rect = picture.rect();
        QProxyStyle::drawPrimitive(element, &copy, &onPicture, widget);
    }
    onPicture.end();
    picture.setDevicePixelRatio(ratio);
    // Placed on those whole pixels.
    const QPointF at((from.x() - toScreen.dx()) / ratio, (from.y() - toScreen.dy()) / ratio);
    painter->drawImage(at, picture);
}

void UseDesignPixelStyle()
{
    if (QStyle* current = QApplication::style())
        QApplication::setStyle(new DesignPixelStyle(current->name()));
}

namespace {

// The light colours of the controls on a desktop without a colour scheme of its own, which the
// windows are drawn to go with: per role, an enabled control's and a disabled one's.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled;
    QRgb disabled;
};
constexpr RoleColours kDesignColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},      {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},           {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},            {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},            {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},      {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},          {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},       {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},            {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},   {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},     {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

QPalette DesignPalette()
{
    QPalette palette;
    for (const RoleColours& c : kDesignColours) {
        const QColor enabled = QColor::fromRgba(c.enabled);
        palette.setColor(QPalette::Active, c.role, enabled);
        palette.setColor(QPalette::Inactive, c.role, enabled);
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

}  // namespace

void UseDesignPalette()
{
    // Also in place of the palettes a desktop's scheme gives kinds of control (labels, line
    // edits...), which the application's palette replaces.
    QApplication::setPalette(DesignPalette());
}
