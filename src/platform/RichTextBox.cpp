#include "RichTextBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>

RichTextBox::RichTextBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCursor(Qt::IBeamCursor);
}

void RichTextBox::SetText(const QString& text)
{
    const bool changed = text != m_text;
    m_text = text;
    m_attrs.assign(static_cast<size_t>(m_text.size()), CharAttr{});
    m_selStart = static_cast<int>(m_text.size());
    m_selLength = 0;
    m_bLayoutDirty = true;
    update();
    if (changed)
        TextChanged();
}

void RichTextBox::SetSelStart(int start)
{
    m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    update();
}

void RichTextBox::SetSelLength(int length)
{
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
}

void RichTextBox::SetSelColor(const QColor& color)
{
    for (int i = m_selStart; i < m_selStart + m_selLength; ++i)
        m_attrs[static_cast<size_t>(i)].color = color;
    m_bLayoutDirty = true;
    update();
}

void RichTextBox::SetSelMarker(bool on)
{
    for (int i = m_selStart; i < m_selStart + m_selLength; ++i)
        m_attrs[static_cast<size_t>(i)].marked = on;
    m_bLayoutDirty = true;
    update();
}

QColor RichTextBox::CharColor(int pos) const
{
    return pos >= 0 && pos < static_cast<int>(m_attrs.size()) ? m_attrs[static_cast<size_t>(pos)].color : QColor(Qt::black);
}

bool RichTextBox::CharMarked(int pos) const
{
    return pos >= 0 && pos < static_cast<int>(m_attrs.size()) && m_attrs[static_cast<size_t>(pos)].marked;
}

int RichTextBox::MarkedPosition() const
{
    for (size_t i = 0; i < m_attrs.size(); ++i)
        if (m_attrs[i].marked)
            return static_cast<int>(i);
    return -1;
}

void RichTextBox::SetMultiLine(bool on)
{
    m_bMultiLine = on;
    m_bLayoutDirty = true;
    update();
}

bool RichTextBox::TypeCharacter(char32_t c)
{
    if (m_bLocked)
        return false;
    if (c == 8) {
        if (m_selLength == 0) {
            if (m_selStart == 0)
                return false;
            // A line break goes as a whole, never half of it.
            const bool overBreak = m_selStart >= 2 && m_text[m_selStart - 1] == QLatin1Char('\n')
                                   && m_text[m_selStart - 2] == QLatin1Char('\r');
            m_selLength = overBreak ? 2 : 1;
            m_selStart -= m_selLength;
        }
        ReplaceSelection(QString());
        return true;
    }
    if (c == 13 && m_bMultiLine) {
        ReplaceSelection(QStringLiteral("\r\n"));
        return true;
    }
    // A one-line box takes no control character, line breaks included.
    if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF)
        return false;
    ReplaceSelection(QString::fromUcs4(&c, 1));
    return true;
}

void RichTextBox::ReplaceSelection(const QString& text)
{
    m_text.replace(m_selStart, m_selLength, text);
    const auto at = m_attrs.begin() + m_selStart;
    m_attrs.erase(at, at + m_selLength);
    m_attrs.insert(m_attrs.begin() + m_selStart, static_cast<size_t>(text.size()), CharAttr{});
    m_selStart += static_cast<int>(text.size());
    m_selLength = 0;
    m_bLayoutDirty = true;
    update();
    TextChanged();
}

void RichTextBox::TextChanged()
{
    if (Change)
        Change();
}

void RichTextBox::Relayout() const
{
    if (!m_bLayoutDirty)
        return;
    m_bLayoutDirty = false;
    m_layout.clearLayout();
    // Each CR LF is laid out as a line separator and a character of no width, so positions
    // in the layout stay those of the text.
    QString shown = m_text;
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('\r') && shown[i + 1] == QLatin1Char('\n')) {
            shown[i] = QChar::LineSeparator;
            shown[i + 1] = QChar(0x200B);
            ++i;
        }
    }
    m_layout.setText(shown);
    m_layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout.setTextOption(option);

    // One format range per run of equal attributes.
    QList<QTextLayout::FormatRange> ranges;
    for (int i = 0; i < static_cast<int>(m_attrs.size());) {
        int j = i + 1;
        while (j < static_cast<int>(m_attrs.size()) && m_attrs[static_cast<size_t>(j)].color == m_attrs[static_cast<size_t>(i)].color
               && m_attrs[static_cast<size_t>(j)].marked == m_attrs[static_cast<size_t>(i)].marked)
            ++j;
        QTextLayout::FormatRange range;
        range.start = i;
        range.length = j - i;
        range.format.setForeground(m_attrs[static_cast<size_t>(i)].color);
        range.format.setFontUnderline(m_attrs[static_cast<size_t>(i)].marked);
        ranges.push_back(range);
        i = j;
    }
    m_layout.setFormats(ranges);

    m_layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // No wrapping: a line ends only at a break.
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
}

int RichTextBox::TextTop() const
{
    const QFontMetrics metrics(font());
    const int centred = (height() - metrics.height()) / 2;
    // A box of several lines starts at the top; one of a single line stays centred.
    return m_bMultiLine ? std::min(kMargin, centred) : centred;
}

int RichTextBox::CharX(int pos) const
{
    Relayout();
    pos = std::clamp(pos, 0, static_cast<int>(m_text.size()));
    int x = kMargin - m_nScrollX;
    const QTextLine line = m_layout.lineForTextPosition(pos);
    if (line.isValid())
        x += qRound(line.cursorToX(pos));
    return x;
}

void RichTextBox::SetScrollX(int px)
{
    px = std::max(0, px);
    if (px == m_nScrollX)
        return;
    m_nScrollX = px;
    update();
}

QRect RichTextBox::CaretRect() const
{
    Relayout();
    const QFontMetrics metrics(font());
    int top = TextTop();
    const QTextLine line = m_layout.lineForTextPosition(m_selStart);
    if (line.isValid())
        top += qRound(line.y());
    return QRect(CharX(m_selStart), top, 2, metrics.height());
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    Relayout();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    m_layout.draw(&painter, QPointF(kMargin - m_nScrollX, TextTop()));
    if (hasFocus() && isEnabled() && isActiveWindow())
        painter.fillRect(CaretRect(), Qt::black);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        TypeCharacter(8);
    } else {
        for (const char32_t c : event->text().toUcs4())
            TypeCharacter(c);
    }
    event->accept();
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composition is the input method's own; committed text is typed like keys.
    for (const char32_t c : event->commitString().toUcs4())
        TypeCharacter(c);
    event->accept();
}

QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return m_selStart;
    case Qt::ImSurroundingText:
        return m_text;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && Click)
        Click();
    event->accept();
}

void RichTextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_bLayoutDirty = true;
        update();
    }
    QWidget::changeEvent(event);
}

void RichTextBox::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void RichTextBox::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}
