#pragma once
// Drawing helpers of the skin generator: the palette, fonts, glyphs and button strips that
// give every bitmap of the skin the same flat look.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace palette {
inline const QColor Home{115, 132, 198};      // home screen and window background
inline const QColor HomeDark{84, 100, 172};
inline const QColor HomeDeep{58, 72, 140};
inline const QColor Dialog{233, 233, 233};    // dialog background
inline const QColor Panel{236, 239, 247};     // training panels
inline const QColor Card{255, 255, 255};
inline const QColor CardLine{206, 212, 230};
inline const QColor PanelLine{150, 160, 196};
inline const QColor Ink{44, 56, 104};         // dark blue text
inline const QColor Label{80, 80, 80};        // status label text
inline const QColor Accent{255, 176, 59};     // focus rings and lit marks
inline const QColor Primary{84, 104, 184};
inline const QColor PrimaryHover{106, 128, 212};
inline const QColor PrimaryPressed{58, 76, 148};
inline const QColor Disabled{198, 202, 214};
inline const QColor DisabledText{244, 245, 248};
inline const QColor Green{74, 178, 110};
} // namespace palette

// "Arial" where installed, else its metric twin, at a pixel size.
QFont UiFont(int pixelSize, bool bold = true);
// The largest font up to pixelSize (down to 8) in which text fits into width.
QFont FittingFont(const QString& text, int width, int pixelSize, bool bold = true);

// A transparent or filled canvas of the given size.
QImage Canvas(int width, int height, const QColor& fill = Qt::transparent);
void Antialias(QPainter& painter);

// Glyphs: small flat pictures drawn into a square box in one colour.
enum class Glyph {
    None, Keyboard, Stopwatch, Book, Rocket, Balloon, Chart, Exit, Close, Minimise, Help,
    Pause, Stop, Save, List, Gear, NumPad, Trophy, Back, Flag, Login, Trash, Check, Again,
    Home, Up, Down, CheckAll, CheckNone, NewLesson, Cross, Clock, Speed, Progress, Target,
    Person, Keys
};
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour);

// Colours of one button look, per state: 0 normal, 1 hover, 2 pressed, 3 focus, 4 disabled.
struct ButtonLook {
    QColor fill[5];
    QColor text[5];
    QColor border[5];
    double radius = 6;     // corner radius; half the height gives a pill
    int textSize = 13;
};
ButtonLook PrimaryLook();
ButtonLook SecondaryLook();  // white face, blue text: the quieter button of a pair
ButtonLook HomeLook();       // the main screen's column
ButtonLook WindowLook();     // the small window buttons on the blue title area
ButtonLook TitleLook();      // the dialog close box on the title bar

// A strip of `frames` state frames side by side, each frameWidth x frameHeight, with the
// label and glyph centred. The face has a transparent outside, which is the outline of
// an irregular button.
QImage ButtonStrip(int frameWidth, int frameHeight, int frames, const QString& text, Glyph glyph,
                   const ButtonLook& look);

// Mixes two colours: amount 0 gives a, 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double amount);
