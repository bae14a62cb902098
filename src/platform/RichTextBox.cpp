#include "RichTextBox.h"

#include "codepage.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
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
    const int before = m_selStart;
    m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    // Only the caret's old and new places are painted again, and only where they are not
    // painted anyway: a disabled box shows no caret, and a new text, or a line whose colours
    // changed, is painted whole. Finding the caret there would lay the line out before its
    // colours are all set, once for every run of a row coloured run by run at each key.
    if (!isEnabled() || m_bLayoutDirty)
        return;
    for (const int pos : {before, m_selStart})
        if (!m_lines[static_cast<size_t>(LineIndexAt(pos))]->dirty)
            update(CaretRectAt(pos).adjusted(-2, -2, 2, 2));
}

void RichTextBox::SetSelLength(int length)
{
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
}

void RichTextBox::SetSelColor(const QColor& color)
{
    for (int i = m_selStart; i < m_selStart + m_selLength; ++i)
        m_attrs[static_cast<size_t>(i)].color = color;
    MarkDirty(m_selStart, m_selStart + m_selLength - 1);
}

void RichTextBox::SetSelMarker(bool on)
{
    for (int i = m_selStart; i < m_selStart + m_selLength; ++i)
        m_attrs[static_cast<size_t>(i)].marked = on;
    MarkDirty(m_selStart, m_selStart + m_selLength - 1);
}

void RichTextBox::MarkDirty(int from, int to)
{
    if (to < from)
        return;
    if (m_bLayoutDirty) {
        update();
        return;
    }
    const int first = LineIndexAt(from);
    const int last = LineIndexAt(to);
    for (int i = first; i <= last; ++i)
        m_lines[static_cast<size_t>(i)]->dirty = true;
    const int h = LineHeight();
    update(QRect(0, TextTop() + first * h - 2, width(), (last - first + 1) * h + 4));
}

int RichTextBox::LineIndexAt(int pos) const
{
    // The last line starting at or before pos (a line owns its CR LF).
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos,
                                     [](int p, const std::unique_ptr<LineLayout>& line) { return p < line->start; });
    return std::max(0, static_cast<int>(it - m_lines.begin()) - 1);
}

int RichTextBox::LineHeight() const
{
    // A colour or a marker leaves the height as it was, so a line waiting to be laid out
    // again for one still tells it; only a new text or font needs the layout first.
    if (m_bLayoutDirty || m_lines.empty() || m_lines[0]->layout.lineCount() == 0)
        Relayout();
    if (m_lines.empty() || m_lines[0]->layout.lineCount() == 0)
        return QFontMetrics(font()).height();
    return qRound(m_lines[0]->layout.lineAt(0).height());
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
            // A line break goes as a whole, never half of it, and so does a character of two
            // UTF-16 units (beyond the basic plane).
            const bool overBreak = m_selStart >= 2 && m_text[m_selStart - 1] == QLatin1Char('\n')
                                   && m_text[m_selStart - 2] == QLatin1Char('\r');
            m_selLength = overBreak ? 2 : int(UnitsOfCharacterBefore(m_text, m_selStart));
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
    // An edit inside one line (no break typed or removed) lays out that line alone; the lines
    // after it only move along.
    const QString removed = m_text.mid(m_selStart, m_selLength);
    const bool withinLine = !m_bLayoutDirty && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
                            && !removed.contains(QLatin1Char('\n')) && !removed.contains(QLatin1Char('\r'));
    const int editAt = m_selStart;
    const int delta = static_cast<int>(text.size()) - m_selLength;
    m_text.replace(m_selStart, m_selLength, text);
    const auto at = m_attrs.begin() + m_selStart;
    m_attrs.erase(at, at + m_selLength);
    m_attrs.insert(m_attrs.begin() + m_selStart, static_cast<size_t>(text.size()), CharAttr{});
    m_selStart += static_cast<int>(text.size());
    m_selLength = 0;
    if (withinLine) {
        const int index = LineIndexAt(editAt);
        m_lines[static_cast<size_t>(index)]->end += delta;
        m_lines[static_cast<size_t>(index)]->dirty = true;
        for (size_t i = static_cast<size_t>(index) + 1; i < m_lines.size(); ++i) {
            m_lines[i]->start += delta;
            m_lines[i]->end += delta;
        }
        const int h = LineHeight();
        update(QRect(0, TextTop() + index * h - 2, width(), h + 4));
    } else {
        m_bLayoutDirty = true;
        update();
    }
    TextChanged();
}

void RichTextBox::TextChanged()
{
    if (Change)
        Change();
}

void RichTextBox::Relayout() const
{
    if (m_bLayoutDirty) {
        m_bLayoutDirty = false;
        m_lines.clear();
        int start = 0;
        for (;;) {
            int end = static_cast<int>(m_text.indexOf(QStringLiteral("\r\n"), start));
            auto line = std::make_unique<LineLayout>();
            line->start = start;
            line->end = end < 0 ? static_cast<int>(m_text.size()) : end;
            m_lines.push_back(std::move(line));
            if (end < 0)
                break;
            start = end + 2;
        }
    }
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (const auto& line : m_lines) {
        if (!line->dirty)
            continue;
        line->dirty = false;
        QTextLayout& layout = line->layout;
        layout.clearLayout();
        layout.setText(m_text.mid(line->start, line->end - line->start));
        layout.setFont(font());
        layout.setTextOption(option);
        // One format range per run of equal attributes.
        QList<QTextLayout::FormatRange> ranges;
        for (int i = line->start; i < line->end;) {
            const CharAttr& a = m_attrs[static_cast<size_t>(i)];
            int j = i + 1;
            while (j < line->end && m_attrs[static_cast<size_t>(j)].color == a.color && m_attrs[static_cast<size_t>(j)].marked == a.marked)
                ++j;
            QTextLayout::FormatRange range;
            range.start = i - line->start;
            range.length = j - i;
            range.format.setForeground(a.color);
            ranges.push_back(range);
            i = j;
        }
        layout.setFormats(ranges);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        if (textLine.isValid()) {
            // No wrapping: a line ends only at a break.
            textLine.setLineWidth(1e7);
            textLine.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }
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
    const LineLayout& line = *m_lines[static_cast<size_t>(LineIndexAt(pos))];
    if (line.layout.lineCount() > 0)
        x += qRound(line.layout.lineAt(0).cursorToX(std::min(pos, line.end) - line.start));
    return x;
}

int RichTextBox::ScrollToShow(int pos, int slack) const
{
    const int over = OverflowAt(pos) - slack;
    if (over <= 0)
        return 0;
    const int x = CharX(pos);
    if (x >= kMargin && x <= width() - kMargin + slack)
        return m_nScrollX;
    return over + width() / 4;
}

void RichTextBox::SetScrollX(int px)
{
    px = std::max(0, px);
    if (px == m_nScrollX)
        return;
    m_nScrollX = px;
    update();
}

QRect RichTextBox::CaretRect() const { return CaretRectAt(m_selStart); }

QRect RichTextBox::CaretRectAt(int pos) const
{
    Relayout();
    const QFontMetrics metrics(font());
    const int top = TextTop() + LineIndexAt(pos) * LineHeight();
    return QRect(CharX(pos), top, kCaretWidth, metrics.height());
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    Relayout();
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setPen(Qt::black);
    const int h = LineHeight();
    const int top = TextTop();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const int y = top + static_cast<int>(i) * h;
        if (!event->region().intersects(QRect(0, y - 2, width(), h + 4)))
            continue;
        m_lines[i]->layout.draw(&painter, QPointF(kMargin - m_nScrollX, y));
        DrawMarkers(painter, *m_lines[i], y);
    }
    QRect caret = CaretRect();
    if (!m_strComposition.isEmpty()) {
        // Over the text after the caret, on the box's ground, as a one-line edit shows it.
        const int w = CompositionWidth();
        painter.fillRect(QRect(caret.x(), caret.y(), w, caret.height()), Qt::white);
        QFont f = font();
        f.setUnderline(true);
        painter.setFont(f);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(caret.x(), caret.y() + QFontMetrics(font()).ascent()), m_strComposition);
        caret.translate(w, 0);
    }
    if (hasFocus() && isEnabled() && isActiveWindow())
        painter.fillRect(caret, Qt::black);
}

int RichTextBox::CompositionWidth() const
{
    return m_strComposition.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(m_strComposition);
}

void RichTextBox::DrawMarkers(QPainter& painter, const LineLayout& line, int top) const
{
    if (line.layout.lineCount() == 0)
        return;
    // The box's own font places the line, not the font a character is drawn in: a Chinese
    // face puts its underline so low that it falls below a row of the typing lines' height.
    const QTextLine textLine = line.layout.lineAt(0);
    const QFontMetrics metrics(font());
    const int thickness = std::max(1, metrics.lineWidth());
    const int y = std::min(top + qRound(textLine.ascent()) + std::max(1, metrics.underlinePos()), height() - thickness);
    for (int i = line.start; i < line.end;) {
        const CharAttr& a = m_attrs[static_cast<size_t>(i)];
        int j = i + 1;
        while (j < line.end && m_attrs[static_cast<size_t>(j)].marked == a.marked && m_attrs[static_cast<size_t>(j)].color == a.color)
            ++j;
        if (a.marked) {
            const int x0 = kMargin - m_nScrollX + qRound(textLine.cursorToX(i - line.start));
            const int x1 = kMargin - m_nScrollX + qRound(textLine.cursorToX(j - line.start));
            painter.fillRect(QRect(x0, y, x1 - x0, thickness), a.color);
        }
        i = j;
    }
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
    // Committed text is typed like keys; the composition is only shown.
    for (const char32_t c : event->commitString().toUcs4())
        TypeCharacter(c);
    if (event->preeditString() != m_strComposition) {
        const QRect before = CaretRect();
        const int widthBefore = CompositionWidth();
        m_strComposition = event->preeditString();
        // The input method asks for the caret again once it has told of its composition.
        update(before.adjusted(-2, -2, std::max(widthBefore, CompositionWidth()) + 2, 2));
    }
    event->accept();
}

QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return CaretRect().translated(CompositionWidth(), 0);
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
    // The caret shows or goes with the box's enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void RichTextBox::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void RichTextBox::focusOutEvent(QFocusEvent* event)
{
    // The composition belongs to the focus: the input method lets it go with it.
    m_strComposition.clear();
    update();
    QWidget::focusOutEvent(event);
}
