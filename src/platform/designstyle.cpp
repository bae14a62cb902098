#include "designstyle.h"

#include <QApplication>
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

void UseDesignPixelStyle()
{
    if (QStyle* current = QApplication::style())
        QApplication::setStyle(new DesignPixelStyle(current->name()));
}
