#include "frame/imehelpers.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(CompositionWindowPosition(0, 0, 16), QPoint(2, 32));
    EXPECT_EQ(CompositionWindowPosition(120, 40, 19), QPoint(122, 78));
    EXPECT_EQ(CompositionWindowPosition(5, 7, 0), QPoint(7, 7));
}
