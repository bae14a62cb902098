// Every placement text the installation ships must be typable in the placement window: only
// printable ASCII (what an English keyboard types; Tab is refused there), lines ended by CR LF,
// no empty first line, and no word wider than the prompt box.
#include "login_test_support.h"

#include "drills/text/ArticleText.h"
#include "frame/Frm_Main.h"
#include "placement/PlacementText.h"
#include "platform/RichTextBox.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/screen.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

TEST(ShippedPlacementTexts, EachCandidateIsTypable)
{
    SetTestScreenSize(1024, 768);
    FormInstance<Frm_Main>();  // the font sizes of the display
    const QString installed = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QLatin1Char('/');
    const QStringList files = PlacementText::GetEnglishTestFiles(installed);
    ASSERT_GE(files.size(), 2) << "the texts of the installation folder";
    EXPECT_TRUE(files.first().contains("Professional")) << "the professional texts come first";

    const QFontMetricsF metrics(MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024));
    const int boxTextWidth = 860 - 2 * RichTextBox::kMargin;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<QByteArray> bytes = ReadWholeFile(file);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_FALSE(bytes->isEmpty());
        EXPECT_FALSE(bytes->startsWith("\r\n")) << "an empty first line";
        for (qsizetype i = 0; i < bytes->size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes->at(i));
            if (c == '\r') {
                EXPECT_TRUE(i + 1 < bytes->size() && bytes->at(i + 1) == '\n') << "a lone CR at " << i;
            } else if (c == '\n') {
                EXPECT_TRUE(i > 0 && bytes->at(i - 1) == '\r') << "a lone LF at " << i;
            } else {
                ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " at " << i;
            }
        }
        ArticleText article;
        ASSERT_TRUE(article.InitArticleData(file));
        for (const QString& token : article.m_strWords) {
            if (!ArticleText::IsParagraph(token)) {
                EXPECT_LT(metrics.horizontalAdvance(token + QLatin1Char(' ')), boxTextWidth) << token.toStdString();
            }
        }
    }
}
