#pragma once
// The controls' own parts (the boxes of check boxes and option buttons, the space before their
// captions, a slider's handle, a scroll bar) in the pixels of the 96-dpi design at any display
// density. The windows place their controls at fixed pixel sizes and keep their captions' pixel
// size on a dense display; the toolkit's style enlarged only these parts there, and pushed the
// captions out of their controls.
#include <QProxyStyle>

class DesignPixelStyle : public QProxyStyle {
public:
    // Over the style the application has (the one named by key).
    explicit DesignPixelStyle(const QString& key);
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // A frame (a group box) has an etched border through the middle of its caption, which
    // stands a little in from the left, and at that height too where it has no caption: the
    // dialogs place their options that far below the frame's top, and under the border the
    // base style draws below the caption the first option sat on the line.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // The border of a list or another box with contents, on a desktop scaled by a ratio that is
    // not whole (150 %), on the screen pixels of the box's very edge: the base style's lines
    // fall a part of a pixel inside it there, and the box's contents covered its bottom line.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes DesignPixelStyle the application's style, over the style it has.
void UseDesignPixelStyle();

// Gives the controls their light colours, those of a desktop without a colour scheme of its
// own, whatever the desktop's scheme. The windows and dialogs are drawn in the design's fixed
// light colours, and under a dark scheme the controls on them took light text on the light
// dialogs (their captions could not be read) and dark boxes.
void UseDesignPalette();
