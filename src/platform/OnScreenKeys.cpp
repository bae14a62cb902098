#include "platform/OnScreenKeys.h"

#include "platform/keychars.h"
#include "platform/keptimage.h"
#include "platform/keys.h"

#include <QMetaObject>
#include <QPointer>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The eight fingers and the thumbs, in a clear and even set of hues.
const QColor kFingerColours[9] = {
    {231, 111, 135},  // left little
    {243, 156, 72},   // left ring
    {230, 196, 52},   // left middle
    {120, 190, 98},   // left index
    {64, 180, 170},   // right index
    {90, 150, 222},   // right middle
    {150, 120, 210},  // right ring
    {208, 110, 190},  // right little
    {168, 174, 192},  // thumbs
};

const QColor kBody(72, 84, 132);            // the home screen's blue, darkened for the case
const QColor kBodyEdge(52, 62, 102);
const QColor kPlainKey(238, 240, 246);      // keys outside typing
const QColor kWhiteKey(250, 251, 253);
const QColor kLegend(40, 44, 60);
const QColor kDimLegend(96, 102, 124);
// The key to press: strong and warm where every other key is pale, ringed in bright yellow.
const QColor kLit(236, 84, 28);
const QColor kLitEdge(150, 40, 10);
const QColor kLitLegend(255, 255, 255);
const QColor kHalo(255, 222, 40);
const QColor kRightPress(40, 160, 70);
const QColor kWrongPress(215, 40, 40);

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QFont LegendFont(double pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qMax(6, qRound(pixels)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

OnScreenKeys::OnScreenKeys(QWidget* parent, double unitsWide, double unitsHigh)
    : QWidget(parent), m_unitsWide(unitsWide), m_unitsHigh(unitsHigh)
{
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(kPressShownMs);
    connect(&m_pressTimer, &QTimer::timeout, this, [this] {
        UpdateCap(m_pressedIndex);
        m_pressedIndex = -1;
    });
    // Keys belong to the window and its typing box, never to the picture of the keyboard.
    setFocusPolicy(Qt::NoFocus);
    // A CapsLock switched on before the drill opened makes letters type capitals from the
    // first key; the presses of CapsLock in the drill follow it from here.
    m_capsLock = (KeyState(Vk::CapsLock) & 1) != 0;
}

void OnScreenKeys::AddKey(const KeyCap& cap)
{
    m_caps.append(cap);
    DropPictures();
}

void OnScreenKeys::SetExpectedKey(const QString& key)
{
    m_expectedKey = key;
    RefreshLitKeys();
}

bool OnScreenKeys::event(QEvent* event)
{
    // CapsLock may have changed while the keys went elsewhere (a dialog of the drill, another
    // program); the Shift shown for a letter depends on it. Asked when the window has the keys
    // again, not at every key: asking the keyboard is a round trip to the display server.
    if (event->type() == QEvent::WindowActivate) {
        const bool capsLock = (KeyState(Vk::CapsLock) & 1) != 0;
        if (capsLock != m_capsLock) {
            m_capsLock = capsLock;
            RefreshLitKeys();
        }
    }
    return QWidget::event(event);
}

void OnScreenKeys::RefreshLitKeys()
{
    // Only the caps that change are repainted: a key press must stay cheap.
    UpdateCap(m_litIndex);
    UpdateCap(m_litShiftIndex);
    m_litIndex = -1;
    m_litShiftIndex = -1;
    if (m_expectedKey.size() == 1)
        FindLitKeys(m_expectedKey, m_litIndex, m_litShiftIndex);
    UpdateCap(m_litIndex);
    UpdateCap(m_litShiftIndex);
}

QRect OnScreenKeys::CapArea(int index) const
{
    return CapRect(m_caps[index]).toAlignedRect().adjusted(-8, -8, 8, 10);
}

void OnScreenKeys::UpdateCap(int index)
{
    if (index >= 0 && index < m_caps.size())
        update(CapArea(index));
}

void OnScreenKeys::SetLargeKeys(bool large)
{
    m_largeKeys = large;
    DropPictures();
    update();
}

void OnScreenKeys::SetTinted(bool tinted)
{
    m_tinted = tinted;
    DropPictures();
    update();
}

QChar OnScreenKeys::TypedCharacter(int keyCode, int shift) const
{
    // The key being pressed types what the learner's keyboard layout makes of it; the codes
    // name the keys of a US keyboard, so on another layout ('+' unshifted, digits shifted) the
    // table below would judge a right press wrong. The table serves a press that came with no
    // key event of its own.
    if (!(shift & AltMask)) {
        const QString text = KeyTypedText(keyCode);
        if (text.size() == 1)
            return text.at(0);
    }
    return KeyTypedCharacter(keyCode, shift, m_capsLock);
}

int OnScreenKeys::LitKeyCode() const { return m_litIndex >= 0 ? m_caps[m_litIndex].code : 0; }

int OnScreenKeys::LitShiftCode() const { return m_litShiftIndex >= 0 ? m_caps[m_litShiftIndex].code : 0; }

int OnScreenKeys::PressedKeyCode() const { return m_pressedIndex >= 0 ? m_caps[m_pressedIndex].code : 0; }

int OnScreenKeys::CapOfCode(int keyCode) const
{
    for (int i = 0; i < m_caps.size(); ++i) {
        if (m_caps[i].code == keyCode)
            return i;
    }
    return -1;
}

void OnScreenKeys::PressKey(int keyState, int keyCode, int shift)
{
    // The window has finished every earlier key by now: their verdicts go out first, so the
    // expected key it sets from them is the one this press is judged against.
    QPointer<OnScreenKeys> self(this);
    DeliverPendingChecks();
    if (!self)
        return;

    // CapsLock's own state arrives with its press; it decides the case letters type, and so
    // whether a letter's Shift is lit.
    if (keyCode == Vk::CapsLock) {
        m_capsLock = (keyState & 1) != 0;
        RefreshLitKeys();
    }

    const QChar typed = TypedCharacter(keyCode, shift);
    const bool right = JudgePress(keyCode, shift, typed);

    UpdateCap(m_pressedIndex);
    m_pressedIndex = CapOfCode(keyCode);
    m_pressedRight = right;
    m_pressTimer.start();
    UpdateCap(m_pressedIndex);

    QString text;
    if (!typed.isNull())
        text = QString(typed);
    else if (m_pressedIndex >= 0)
        text = m_caps[m_pressedIndex].lower;
    m_pendingChecks.append({text, right});
    // Each press queues one delivery; one whose verdict already went out at a later press
    // finds nothing left to deliver, or the next one in order.
    QMetaObject::invokeMethod(this, [this] { DeliverOneCheck(); }, Qt::QueuedConnection);
}

bool OnScreenKeys::DeliverOneCheck()
{
    if (m_pendingChecks.isEmpty())
        return false;
    const PendingCheck check = m_pendingChecks.takeFirst();
    if (KeyChecked)
        KeyChecked(check.key, check.isRight);
    return true;
}

void OnScreenKeys::DeliverPendingChecks()
{
    QPointer<OnScreenKeys> self(this);
    while (self && DeliverOneCheck()) {
    }
}

namespace {
constexpr double kMargin = 8.0;
}

double OnScreenKeys::UnitPixels() const
{
    return qMin((width() - 2 * kMargin) / m_unitsWide, (height() - 2 * kMargin) / m_unitsHigh);
}

QRectF OnScreenKeys::CapRect(const KeyCap& cap) const
{
    const double margin = kMargin;
    const double sx = (width() - 2 * margin) / m_unitsWide;
    const double sy = (height() - 2 * margin) / m_unitsHigh;
    const double gap = m_largeKeys ? 4.0 : 5.0;
    QRectF r(margin + cap.unitRect.x() * sx, margin + cap.unitRect.y() * sy,
             cap.unitRect.width() * sx, cap.unitRect.height() * sy);
    return r.adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2);
}

void OnScreenKeys::resizeEvent(QResizeEvent* event)
{
    DropPictures();
    QWidget::resizeEvent(event);
}

void OnScreenKeys::DropPictures()
{
    m_body = QImage();
    m_capPictures.clear();
}

namespace {

QImage TransparentPicture(QSize pixels, qreal ratio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

const QImage& OnScreenKeys::BodyPicture() const
{
    if (m_body.isNull()) {
        m_body = TransparentPicture(ScreenPixelArea(rect(), devicePixelRatioF()).size(), devicePixelRatioF());
        QPainter painter(&m_body);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kBodyEdge, 1.0));
        painter.setBrush(kBody);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    return m_body;
}

const QImage& OnScreenKeys::CapPicture(int index, int state) const
{
    const int key = index * 8 + state;
    auto found = m_capPictures.constFind(key);
    if (found == m_capPictures.constEnd()) {
        const qreal ratio = devicePixelRatioF();
        const QRect pixels = ScreenPixelArea(CapArea(index), ratio);
        QImage image = TransparentPicture(pixels.size(), ratio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Whole screen pixels only, so the cap lands on the same pixel grid as when drawn in place.
        painter.translate(-QPointF(pixels.topLeft()) / ratio);
        DrawCap(painter, index, state);
        painter.end();
        found = m_capPictures.insert(key, image);
    }
    return found.value();
}

int OnScreenKeys::StateOf(int index) const
{
    int state = 0;
    if (index == m_litIndex || index == m_litShiftIndex)
        state |= Lit;
    if (index == m_pressedIndex)
        state |= m_pressedRight ? Pressed | PressedRight : Pressed;
    return state;
}

void OnScreenKeys::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion dirty = event->region();
    const QImage& body = BodyPicture();
    const qreal ratio = body.devicePixelRatio();
    // The control itself may start inside a pixel of the window; the pictures are moved back
    // onto the window's pixels, where a picture is copied alike by every kind of painting.
    const QPointF onGrid = ScreenPixelGridOffset(*this, ratio);
    for (const QRect& part : dirty) {
        // A pixel more each side: a row the case left out would keep what the window painted
        // behind the keyboard.
        const QRect source = ScreenPixelArea(part, ratio).adjusted(-1, -1, 1, 1).intersected(body.rect());
        DrawImageInBands(painter, QPointF(source.topLeft()) / ratio + onGrid, body, source);
    }

    const auto drawCap = [&](int i) {
        const QImage& picture = CapPicture(i, StateOf(i));
        DrawImageInBands(painter, QPointF(ScreenPixelArea(CapArea(i), ratio).topLeft()) / ratio + onGrid, picture,
                         picture.rect());
    };
    for (int i = 0; i < m_caps.size(); ++i) {
        if (i != m_litIndex && i != m_litShiftIndex && dirty.intersects(CapArea(i)))
            drawCap(i);
    }
    // The lit keys last, so their glow lies over the neighbours.
    if (m_litShiftIndex >= 0)
        drawCap(m_litShiftIndex);
    if (m_litIndex >= 0)
        drawCap(m_litIndex);
}

void OnScreenKeys::DrawCap(QPainter& painter, int index, int state) const
{
    const KeyCap& cap = m_caps[index];
    const bool lit = (state & Lit) != 0;
    const bool pressed = (state & Pressed) != 0;
    const bool pressedRight = (state & PressedRight) != 0;
    QRectF r = CapRect(cap);
    const double radius = qMin(r.width(), r.height()) * 0.14;
    const double lip = 3.0;  // the darker front edge that gives a cap its depth

    QColor face;
    QColor stripe;
    const bool fingered = cap.finger >= 0;
    if (lit)
        face = kLit;
    else if (!fingered)
        face = kPlainKey;
    else if (m_tinted)
        face = Mix(kFingerColours[cap.finger], Qt::white, 0.45);
    else {
        face = kWhiteKey;
        stripe = kFingerColours[cap.finger];
    }

    if (pressed)
        r.translate(0, lip - 1);  // pushed down onto its lip

    if (lit) {
        // The key to press stands a little proud of its neighbours, inside a bright ring.
        r.adjust(-2, -2, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kHalo);
        painter.drawRoundedRect(r.adjusted(-3.5, -3.5, 3.5, 3.5 + lip), radius + 3.5,
                                radius + 3.5);
    }

    // Lip, then face.
    painter.setPen(Qt::NoPen);
    if (!pressed) {
        painter.setBrush(lit ? kLitEdge : face.darker(135));
        painter.drawRoundedRect(r.adjusted(0, lip, 0, lip), radius, radius);
    }
    // A pressed key sinks and takes on the colour of the verdict; the lit key keeps its own.
    QColor shown = face;
    if (pressed)
        shown = lit ? face.darker(110)
                    : Mix(face, pressedRight ? kRightPress : kWrongPress, 0.3).darker(108);
    painter.setBrush(shown);
    painter.drawRoundedRect(r, radius, radius);

    if (stripe.isValid() && !lit) {
        QPainterPath clip;
        clip.addRoundedRect(r, radius, radius);
        painter.save();
        painter.setClipPath(clip);
        painter.fillRect(QRectF(r.left(), r.bottom() - 5, r.width(), 5), stripe);
        painter.restore();
    }

    if (pressed) {
        painter.setPen(QPen(pressedRight ? kRightPress : kWrongPress, 3.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }

    // Home-row marks: a darker rim on every home key, and the raised mark by which the
    // fingers find their place (F, J, keypad 5) as a bar low on the cap.
    if (cap.home && !lit) {
        painter.setPen(QPen(fingered ? kFingerColours[cap.finger].darker(150) : kLegend, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r.adjusted(0.8, 0.8, -0.8, -0.8), radius, radius);
    }
    if (cap.bump) {
        const double w = r.width() * 0.4;
        const double h = 3.0;
        const double y = r.bottom() - (stripe.isValid() ? 10.0 : 7.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lit ? kLitLegend : QColor(60, 64, 84, 210));
        painter.drawRoundedRect(QRectF(r.center().x() - w / 2, y, w, h), h / 2, h / 2);
    }

    // Legends.
    // Legend sizes follow the size of a one-unit key.
    const double unit = UnitPixels();
    const double big = unit * (m_largeKeys ? 0.44 : 0.34);
    const double mid = unit * (m_largeKeys ? 0.32 : 0.27);
    const double tiny = unit * (m_largeKeys ? 0.26 : 0.22);
    const QColor ink = lit ? kLitLegend : (fingered ? kLegend : kDimLegend);
    painter.setPen(ink);
    QRectF text = r.adjusted(3, 2, -3, -3);
    if (cap.small) {
        // Named keys spell their names small; a one-sign name (an arrow) reads better larger.
        painter.setFont(LegendFont(cap.lower.size() == 1 ? mid + 2 : tiny, lit));
        painter.drawText(text, Qt::AlignCenter, cap.lower);
    } else if (cap.upper.isEmpty()) {
        painter.setFont(LegendFont(lit ? big + 3 : big, true));
        painter.drawText(text.adjusted(0, 0, 0, cap.bump ? -4 : 0), Qt::AlignCenter, cap.lower);
    } else {
        // Two characters: the shifted one above the plain one, as on the caps themselves.
        const double half = text.height() / 2;
        painter.setFont(LegendFont(lit ? mid + 2 : mid, lit));
        painter.drawText(QRectF(text.left(), text.top(), text.width(), half),
                         Qt::AlignHCenter | Qt::AlignBottom, cap.upper);
        painter.setFont(LegendFont(lit ? mid + 3 : mid + 1, true));
        painter.drawText(QRectF(text.left(), text.top() + half, text.width(), half),
                         Qt::AlignHCenter | Qt::AlignTop, cap.lower);
    }
}
