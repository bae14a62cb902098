/*
 * Paints the caret and the uncommitted composition, and tells the window when the composition or
 * the focus changes. The composition string drives the rest: the width, the caret's place and the
 * painting follow from whether it is empty. The callbacks are optional and run after the box has
 * updated its own state, so they can ask for PreeditWidth at once.
 */
#include "CursorBox.h"

#include <QInputMethodEvent>
#include <QPainter>

CursorBox::CursorBox(QWidget* parent) : RichTextBox(parent)
{
    // Without a composition the box is only the caret: the row shows through around it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The extra 4 pixels are a gap of 2 and the caret of 2: a composition 30 wide gives 34, with the
// caret at x 32.
int CursorBox::PreeditWidth() const
{
    if (m_strPreedit.isEmpty())
        return 2;
    return QFontMetrics(font()).horizontalAdvance(m_strPreedit) + 4;
}

void CursorBox::EndPreedit()
{
    // With nothing composed no change is reported, so a commit typed directly causes no needless
    // resize.
    if (m_strPreedit.isEmpty())
        return;
    m_strPreedit.clear();
    update();
    if (PreeditChange)
        PreeditChange();
}

void CursorBox::inputMethodEvent(QInputMethodEvent* event)
{
    RichTextBox::inputMethodEvent(event);
    // Compared after the base class has run: if the composition was ended meanwhile, only a new
    // one still differs.
    if (event->preeditString() != m_strPreedit) {
        m_strPreedit = event->preeditString();
        update();
        if (PreeditChange)
            PreeditChange();
    }
}

QVariant CursorBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) {
        const QFontMetrics metrics(font());
        // Has to match the caret drawn in paintEvent, or the candidate window opens away from it.
        const int x = m_strPreedit.isEmpty() ? 0 : PreeditWidth() - 2;
        return QRect(x, (height() - metrics.height()) / 2, 2, metrics.height());
    }
    return RichTextBox::inputMethodQuery(query);
}

void CursorBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = (height() - metrics.height()) / 2;
    const bool caret = hasFocus() && isEnabled() && isActiveWindow();
    // Without a composition and without focus nothing is painted, so the row stays fully visible.
    if (m_strPreedit.isEmpty()) {
        if (caret)
            painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    QFont f = font();
    f.setUnderline(true);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, top + metrics.ascent()), m_strPreedit);
    if (caret)
        painter.fillRect(QRect(PreeditWidth() - 2, top, 2, metrics.height()), Qt::black);
}

void CursorBox::focusInEvent(QFocusEvent* event)
{
    RichTextBox::focusInEvent(event);
    if (GotFocus)
        GotFocus();
}

void CursorBox::focusOutEvent(QFocusEvent* event)
{
    RichTextBox::focusOutEvent(event);
    if (LostFocus)
        LostFocus();
}
