#pragma once
// The rich text box of the typing lines: one line of text with a colour and a marker per
// character, a selection that the attribute setters act on, a lock against typing, a caret,
// and a notification on every change of its text.
//
// The line is never wrapped: text wider than TextWidth() runs on past the right edge, so what
// the box shows is always the one line the caller put in it. Callers that fit text to the box
// measure against TextWidth() in the box's font.
//
// Typing: TypeCharacter takes one character as a one-line text box does. A printable character
// goes in at the caret (replacing the selection), Backspace (8) removes the character before
// the caret (a character beyond the basic plane as a whole); control characters (Enter, Esc,
// Tab...) and anything at all while the box is locked change nothing. Key events that reach
// the box go the same way; there is no paste, no drag and drop and no context menu, so text
// gets in only through typed characters.
//
// The marker of a character is drawn as an underline.
//
// An input method's composition is shown underlined at the caret, over what follows it, with
// the caret after it, and the caret reported to the input method moves with it, so its
// candidate window opens beside the letters being composed. The composition is never text of
// the box: only the committed text is typed, and a composition taken back (Backspace, Esc)
// leaves the text as it was.
//
// Lines: a CR LF in the text is shown as a line break and takes two positions, like any two
// characters. Backspace just after a break removes both of its characters. A box made
// multi-line lays its lines out from the top and takes Enter (13) as a CR LF typed at the
// caret; a one-line box refuses Enter as before.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

class RichTextBox : public QWidget {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Empty space between the box's edges and its text, on each side.
    static constexpr int kMargin = 4;
    // The caret's width in pixels.
    static constexpr int kCaretWidth = 2;

    // The whole text. Setting it gives every character black without a marker, puts the caret
    // at the end and raises Change when the text differs from before.
    QString Text() const { return m_text; }
    void SetText(const QString& text);

    // Selection, clamped to the text. Setting the start empties the selection.
    int SelStart() const { return m_selStart; }
    int SelLength() const { return m_selLength; }
    void SetSelStart(int start);
    void SetSelLength(int length);
    // Attributes of the selected characters.
    void SetSelColor(const QColor& color);
    void SetSelMarker(bool on);

    // One character's attributes (black and unmarked outside the text).
    QColor CharColor(int pos) const;
    bool CharMarked(int pos) const;
    // The first marked character, -1 when none.
    int MarkedPosition() const;

    bool Locked() const { return m_bLocked; }
    void SetLocked(bool locked) { m_bLocked = locked; }

    // Lines from the top, and Enter typed as CR LF (off by default).
    bool MultiLine() const { return m_bMultiLine; }
    void SetMultiLine(bool on);

    // See the typing rules above; true when the text changed.
    bool TypeCharacter(char32_t c);

    // Pixels the text is laid out in: the box's width less its margins.
    int TextWidth() const { return std::max(0, width() - 2 * kMargin); }

    // Where character pos (0 to the text's length) starts, in the box's own pixels, the
    // margin and the scroll offset included.
    int CharX(int pos) const;
    // Pixels the text is moved left by, so a line wider than the box can show its far part.
    int ScrollX() const { return m_nScrollX; }
    void SetScrollX(int px);
    // How far the text must move left for character position pos to show inside the box, its
    // right margin kept; 0 or less when it shows unmoved.
    int OverflowAt(int pos) const { return CharX(pos) + m_nScrollX - (width() - kMargin); }
    // The scroll that keeps character position pos in view as a line is typed: none while pos
    // shows unmoved, the present one while pos shows with it, and otherwise one that puts pos a
    // quarter of the box's width inside its right edge, so that the line moves on in steps and
    // not at every key. pos may stand up to slack pixels past the right margin.
    int ScrollToShow(int pos, int slack = 0) const;

    // Raised after every change of the text (not of its attributes).
    std::function<void()> Change;
    // A left click on the enabled box.
    std::function<void()> Click;

    // The input method's composition shown now ("" when none).
    QString Composition() const { return m_strComposition; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct CharAttr {
        QColor color = Qt::black;
        bool marked = false;
    };

    void ReplaceSelection(const QString& text);
    void TextChanged();
    // Splits the text into its lines when it changed, and lays out the lines marked dirty.
    void Relayout() const;
    // Marks the lines holding positions from to to (inclusive) for a new layout and repaint.
    void MarkDirty(int from, int to);
    int LineIndexAt(int pos) const;
    int LineHeight() const;
    QRect CaretRect() const;
    // Where the caret stands when it is before character pos.
    QRect CaretRectAt(int pos) const;
    // Pixels the composition takes at the caret (0 when none).
    int CompositionWidth() const;
    int TextTop() const;
    struct LineLayout;
    // Underlines the marked characters of a line drawn with its top at top.
    void DrawMarkers(QPainter& painter, const LineLayout& line, int top) const;

    QString m_text;
    std::vector<CharAttr> m_attrs;
    int m_selStart = 0;
    int m_selLength = 0;
    bool m_bLocked = false;
    bool m_bMultiLine = false;
    int m_nScrollX = 0;
    QString m_strComposition;

    // One layout per line between breaks, so colouring a character lays out only its line.
    struct LineLayout {
        int start = 0;  // its first position
        int end = 0;    // the position of its CR, or the text's end
        QTextLayout layout;
        bool dirty = true;
    };
    mutable std::vector<std::unique_ptr<LineLayout>> m_lines;
    mutable bool m_bLayoutDirty = true;  // the text, font or mode changed: split again
};
