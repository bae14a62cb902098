// The one-line rich text box of the typing lines: what typing puts in, what the lock and the
// attribute setters do, and when it tells of a change.
#include "platform/RichTextBox.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

TEST(RichTextBox, TypingTakesPrintableCharactersAndBackspaceOnly)
{
    RichTextBox box;
    int changes = 0;
    box.Change = [&] { ++changes; };
    struct Step {
        char32_t c;
        bool changed;
        const char* text;
    };
    const Step steps[] = {
        {'a', true, "a"},  {' ', true, "a "}, {'\r', false, "a "}, {'\n', false, "a "}, {27, false, "a "},
        {'\t', false, "a "}, {127, false, "a "}, {8, true, "a"}, {8, true, ""}, {8, false, ""}, {U'é', true, "é"},
        // A character beyond the basic plane (two UTF-16 units) goes in and out whole.
        {U'\U00020000', true, "é\U00020000"}, {8, true, "é"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.c));
        EXPECT_EQ(box.TypeCharacter(s.c), s.changed);
        EXPECT_EQ(box.Text(), QString::fromUtf8(s.text));
    }
    EXPECT_EQ(changes, 7);
    // Locked, nothing gets in or out, by character or by key event.
    box.SetLocked(true);
    EXPECT_FALSE(box.TypeCharacter('b'));
    EXPECT_FALSE(box.TypeCharacter(8));
    QTest::keyClick(&box, 'c');
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("é"));
    EXPECT_EQ(changes, 7);
}

TEST(RichTextBox, AttributesFollowTheSelectionAndSetTextClearsThem)
{
    RichTextBox box;
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.SetText(QStringLiteral("abcd"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.SelStart(), 4);
    box.SetSelStart(1);
    box.SetSelLength(9);  // clamped to the text
    EXPECT_EQ(box.SelLength(), 3);
    box.SetSelColor(Qt::red);
    box.SetSelStart(2);
    box.SetSelLength(1);
    box.SetSelMarker(true);
    EXPECT_EQ(box.CharColor(0), QColor(Qt::black));
    EXPECT_EQ(box.CharColor(3), QColor(Qt::red));
    EXPECT_EQ(box.MarkedPosition(), 2);
    EXPECT_EQ(changes, 1);  // attributes are not changes of the text
    // Typing replaces the selection; the new character is plain.
    box.TypeCharacter('x');
    EXPECT_EQ(box.Text(), QStringLiteral("abxd"));
    EXPECT_EQ(box.CharColor(2), QColor(Qt::black));
    EXPECT_EQ(box.MarkedPosition(), -1);
    box.SetText(QStringLiteral("abxd"));
    EXPECT_EQ(changes, 2);  // same text: no change raised
    EXPECT_EQ(box.CharColor(3), QColor(Qt::black));
}

TEST(RichTextBox, LineBreaksAreTwoPositionsTypedByEnterOnlyWhereAllowed)
{
    RichTextBox box;
    box.resize(300, 200);
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.SetText(QStringLiteral("ab"));
    // One-line box: Enter types nothing.
    EXPECT_FALSE(box.TypeCharacter(13));
    box.SetMultiLine(true);
    EXPECT_TRUE(box.TypeCharacter(13));
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(box.SelStart(), 4);
    box.TypeCharacter('c');
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\nc"));
    // Backspace: the character, then the whole break, then the character before it.
    EXPECT_TRUE(box.TypeCharacter(8));
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\n"));
    EXPECT_TRUE(box.TypeCharacter(8));
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    EXPECT_TRUE(box.TypeCharacter(8));
    EXPECT_EQ(box.Text(), QStringLiteral("a"));
    EXPECT_EQ(changes, 6);
    // The key event of Enter goes the same way; a lone LF is not a break to remove as two.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\n"));
    box.SetText(QStringLiteral("x\ny"));
    box.SetSelStart(2);
    box.TypeCharacter(8);
    EXPECT_EQ(box.Text(), QStringLiteral("xy"));
}

TEST(RichTextBox, ABreakStartsANewLineOnScreen)
{
    RichTextBox box;
    box.resize(400, 200);
    box.SetMultiLine(true);
    box.setFont(QFont(QStringLiteral("Arial"), 20));
    box.SetText(QStringLiteral("first\r\nsecond"));
    // The caret after the break sits at the left edge one line lower than at the start.
    box.SetSelStart(0);
    const QRect atStart = static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    box.SetSelStart(7);
    const QRect afterBreak = static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(afterBreak.left(), atStart.left());
    EXPECT_GT(afterBreak.top(), atStart.top() + 10);
    EXPECT_EQ(atStart.top(), RichTextBox::kMargin);
    // The image of two lines differs from the same text without the break.
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    const QImage broken = box.grab().toImage();
    box.SetText(QStringLiteral("firstsecond"));
    EXPECT_NE(box.grab().toImage(), broken);
}

TEST(RichTextBox, EditsAndColoursOfOneLineKeepTheOtherLinesInPlace)
{
    // Lines are laid out one by one; an edit in one must move the positions of those after it.
    RichTextBox box;
    box.resize(400, 200);
    box.SetMultiLine(true);
    box.setFont(QFont(QStringLiteral("Arial"), 20));
    box.SetText(QStringLiteral("ab\r\ncd\r\nef"));
    const int cX = box.CharX(4);
    const int eX = box.CharX(8);
    box.SetSelStart(1);
    box.TypeCharacter('x');  // "axb\r\ncd\r\nef"
    EXPECT_EQ(box.CharX(5), cX);
    EXPECT_EQ(box.CharX(9), eX);
    box.SetSelStart(9);
    box.SetSelLength(1);
    box.SetSelColor(Qt::red);
    EXPECT_EQ(box.CharColor(9), QColor(Qt::red));
    box.SetSelStart(11);
    box.TypeCharacter(8);  // "axb\r\ncd\r\ne"
    box.TypeCharacter('g');
    EXPECT_EQ(box.Text(), QStringLiteral("axb\r\ncd\r\neg"));
    EXPECT_EQ(box.CharX(9), eX);
    EXPECT_GT(box.CharX(10), eX);
    // A break typed inside a line starts a new one.
    box.SetSelStart(1);
    box.TypeCharacter(13);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nxb\r\ncd\r\neg"));
    EXPECT_EQ(box.CharX(3), box.CharX(0));
}

TEST(RichTextBox, TheScreenShowsEveryColourAndCaretMoveAsAWholePaintWould)
{
    // Only what changed is painted again: what the window shows after each step must be what
    // painting the whole box gives.
    RichTextBox box;
    box.resize(420, 40);
    box.setFont(QFont(QStringLiteral("Arial"), 16));
    box.SetText(QStringLiteral("lunch river bread seven"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    const auto shows = [&box] {
        QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32) ==
               box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(shows());
    const std::function<void()> steps[] = {
        // A row coloured run by run, as at a key of the speed test, the caret left at its end.
        [&] {
            box.SetText(QStringLiteral("lunch river bread seven"));
            for (const auto& [from, length, color] : {std::tuple{0, 6, Qt::gray}, {6, 1, Qt::red}, {7, 4, Qt::gray}}) {
                box.SetSelStart(from);
                box.SetSelLength(length);
                box.SetSelColor(color);
            }
            box.SetSelStart(11);
        },
        // On a painted text: a colour, then the caret moved away from the coloured line's end.
        [&] {
            box.SetSelStart(12);
            box.SetSelLength(5);
            box.SetSelColor(Qt::blue);
            box.SetSelStart(3);
        },
        [&] { box.SetSelStart(20); },
        [&] { box.TypeCharacter('x'); },
        [&] {
            box.SetSelStart(0);
            box.SetSelLength(2);
            box.SetSelMarker(true);
            box.SetSelStart(24);
        },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        EXPECT_TRUE(shows());
    }
}

TEST(RichTextBox, TheMarkerShowsUnderChineseCharactersAsUnderLatinOnes)
{
    // A typing line's size and font: a Chinese face's own underline would fall below the box.
    RichTextBox box;
    box.resize(840, 30);
    box.setFont(QFont(QStringLiteral("Arial"), 20));
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    for (const QString& text : {QStringLiteral("ab"), QStringLiteral("你好"), QStringLiteral("a，b")}) {
        SCOPED_TRACE(text.toStdString());
        box.SetText(text);
        const QImage plain = box.grab().toImage();
        box.SetSelStart(1);
        box.SetSelLength(1);
        box.SetSelMarker(true);
        const QImage marked = box.grab().toImage();
        // The marker lies under the marked character only, below the glyphs' middle.
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != marked.pixel(x, y)) {
                    ++changed;
                    EXPECT_GE(x, box.CharX(1));
                    EXPECT_LE(x, box.CharX(2));
                    EXPECT_GT(y, box.height() / 2);
                }
        EXPECT_GT(changed, 0) << "the marked character looks as the others";
    }
}

TEST(RichTextBox, ACompositionShowsAtTheCaretAndOnlyItsCommitIsTyped)
{
    // A typing line that takes an input method's text (the placement test's input box).
    RichTextBox box;
    box.resize(840, 40);
    box.setFont(QFont(QStringLiteral("Arial"), 20));
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    box.SetText(QStringLiteral("ab"));
    const QImage plain = box.grab().toImage();
    const QRect caret = static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const auto compose = [&box](const QString& preedit, const QString& commit = QString()) {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(commit);
        QCoreApplication::sendEvent(&box, &e);
    };
    compose(QStringLiteral("ni"));
    const QImage composing = box.grab().toImage();
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    // The letters show after the text, nowhere before the caret; the input method's candidate
    // window is told to open after them.
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != composing.pixel(x, y)) {
                ++changed;
                EXPECT_GE(x, box.CharX(2) - 1);
            }
    EXPECT_GT(changed, 20) << "the composition does not show";
    EXPECT_GT(static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), caret.left() + 10);
    // Backspace inside the composition takes back its letters, then the composition; the text
    // before it stays.
    compose(QStringLiteral("n"));
    compose(QString());
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(box.grab().toImage(), plain);
    EXPECT_EQ(static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect(), caret);
    // A commit is typed once, and ends the composition it came from.
    compose(QStringLiteral("hao"));
    compose(QString(), QStringLiteral("你好"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab你好"));
    box.SetText(QStringLiteral("ab"));
    EXPECT_EQ(box.grab().toImage(), plain);
}
