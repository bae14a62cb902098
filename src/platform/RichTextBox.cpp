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

bool RichTextBox::TypeCharacter(char32_t c)
{
    if (m_bLocked)
        return false;
    if (c == 8) {
        if (m_selLength == 0) {
            if (m_selStart == 0)
                return false;
            --m_selStart;
            m_selLength = 1;
        }
        ReplaceSelection(QString());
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
    m_layout.setText(m_text);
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
    QTextLine line = m_layout.createLine();
    if (line.isValid()) {
        line.setNumColumns(static_cast<int>(m_text.size()));
        line.setPosition(QPointF(0, 0));
    }
    m_layout.endLayout();
}

int RichTextBox::CharX(int pos) const
{
    Relayout();
    int x = kMargin - m_nScrollX;
    if (m_layout.lineCount() > 0)
        x += qRound(m_layout.lineAt(0).cursorToX(std::clamp(pos, 0, static_cast<int>(m_text.size()))));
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
    const QFontMetrics metrics(font());
    const int top = (height() - metrics.height()) / 2;
    return QRect(CharX(m_selStart), top, 2, metrics.height());
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    Relayout();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics(font());
    const int top = (height() - metrics.height()) / 2;
    painter.setPen(Qt::black);
    m_layout.draw(&painter, QPointF(kMargin - m_nScrollX, top));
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
