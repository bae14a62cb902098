/*
 * Checks the helpers that place an input method's composition window, first as plain functions and
 * then through the hook on a text box. One box at a time is hooked, and its reported caret is
 * moved unless the current input method is Microsoft's Pinyin.
 */
#include "frame/imehelpers.h"

#include <gtest/gtest.h>

// The name must hold the four characters in one run: a space between them, or the last two alone,
// is no match.
TEST(ImeHelpers, PinyinRecognisedByPartOfItsName)
{
    const struct {
        const char* name;
        bool pinyin;
    } cases[] = {
        {"微软拼音", true},
        {"中文 (简体) - 微软拼音输入法", true},
        {"微软拼音 ABC", true},
        {"微软 拼音", false},
        {"拼音", false},
        {"智能ABC", false},
        {"", false},
        {"Microsoft Pinyin", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMsPinyinName(QString::fromUtf8(c.name)), c.pinyin) << c.name;
}

TEST(ImeHelpers, CompositionWindowBelowTheCaret)
{
    // The offset is 2 across and twice the text height down: 40 + 2 * 19 = 78.
    EXPECT_EQ(CompositionWindowPosition(0, 0, 16), QPoint(2, 32));
    EXPECT_EQ(CompositionWindowPosition(120, 40, 19), QPoint(122, 78));
    EXPECT_EQ(CompositionWindowPosition(5, 7, 0), QPoint(7, 7));
}

#include "platform/inputmethod.h"

#include <QLineEdit>

TEST(ImeHook, CompositionFollowsTheCaretOfTheHookedBoxOnly)
{
    QLineEdit first;
    QLineEdit second;
    first.resize(300, 30);
    second.resize(300, 30);
    first.setText("abc");

    EXPECT_EQ(GetImeName(nullptr), "");
    HookImeWindow(nullptr);
    EXPECT_EQ(HookedImeWindow(), nullptr);

    HookImeWindow(&first);
    const QRect caret = first.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect reported = CaretRectangle(&first);
    EXPECT_EQ(reported.x(), caret.x() + 2);
    // QRect::bottom() is top + height - 1, hence the 1 added before comparing.
    EXPECT_EQ(reported.bottom() + 1, caret.y() + 2 * first.fontMetrics().height());

    HookImeWindow(&second);  // the first box is unhooked, never both
    EXPECT_EQ(HookedImeWindow(), &second);
    EXPECT_EQ(CaretRectangle(&first), caret);

    // A switch of input method refreshes the hooked box's answer; the caret reports use it.
    SetTestInputMethodName(QString::fromUtf8("微软拼音输入法"));
    EXPECT_TRUE(g_bMsPinyin);
    // With Pinyin the hooked box reports its plain caret, without the offset.
    EXPECT_EQ(CaretRectangle(&second), second.inputMethodQuery(Qt::ImCursorRectangle).toRect());
    SetTestInputMethodName({});
    EXPECT_FALSE(g_bMsPinyin);
    EXPECT_EQ(CaretRectangle(&second).x(), second.inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 2);
    UnhookImeWindow();
    UnhookImeWindow();  // nothing hooked: nothing happens
    EXPECT_EQ(HookedImeWindow(), nullptr);
}
