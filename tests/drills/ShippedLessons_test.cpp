// The lessons and the default speed-test text that the installation folder ships, checked
// byte for byte as git stores them (ASCII, CR LF) and as the drills read them.
#include "drills/keys/FallibleKeyLesson.h"
#include "drills/keys/KeyLesson.h"
#include "drills/keys/KeyLessonList.h"
#include "drills/keys/keylessonpaths.h"
#include "drills/keys/promptkeys.h"
#include "drills/words/clsEn_IDict.h"
#include "drills/words/wordlists.h"

#include "drills/text/ArticleText.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QFile>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <QSet>

#include <cstring>

namespace {

// Gives an empty string when the variable is unset, which the tests turn into a failure instead of
// looking for lessons under "/install/".
QString SourceInstall()
{
    const QString source = qEnvironmentVariable("QUILLORA_SOURCE_DIR");
    return source.isEmpty() ? QString() : source + QStringLiteral("/install/");
}

// Plain ASCII text whose every line, the last one included, ends in CR LF.
void ExpectAnsiCrLfText(const QByteArray& bytes)
{
    // An ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // The index is tested first, so a CR as the very last byte is reported as a lone one
            // without reading past the end.
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
        } else {
            // Fails on tabs and other control bytes, and on bytes from 0x80 up whether char is
            // signed or not: they are either negative or above 0x7E.
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " at " << i;
        }
    }
}

struct Folder {
    const char* name;
    // A function and not a path, because the folder depends on the installation root, which is
    // known only at run time.
    QString (*folder)(const QString&);
    QString typeable;  // every character an item may hold
};

// Runs from 0x21 to 0x7E and leaves out the space, which parts items and so can never be inside
// one.
QString PrintableAscii()
{
    QString s;
    for (char c = '!'; c <= '~'; ++c)
        s += QLatin1Char(c);
    return s;
}

// Takes its files from ListKeyLessons, the list a learner chooses from, and loads each with the
// drill's own reader, so the two must agree on every title.
TEST(ShippedLessons, EveryLessonLoadsWithATitleAndItemsThatFitTheKeyCapRow)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty()) << "QUILLORA_SOURCE_DIR is not set";
    const Folder folders[] = {
        {"standard keyboard", KeyLessonFolder, PrintableAscii()},
        {"number pad", NumpadLessonFolder, QStringLiteral("0123456789+-*/.")},
    };
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.name);
        const QList<KeyLessonEntry> lessons = ListKeyLessons(f.folder(root));
        EXPECT_GE(lessons.size(), 5);
        // Both drills fall back to 00.txt when no lesson is saved, so each folder needs it.
        EXPECT_TRUE(FileExists(f.folder(root) + "00.txt"));
        QSet<QString> titles;
        for (const KeyLessonEntry& entry : lessons) {
            SCOPED_TRACE(entry.m_strPath.toStdString());
            ExpectAnsiCrLfText(*ReadWholeFile(entry.m_strPath));

            KeyLesson lesson;
            ASSERT_EQ(lesson.LoadLesson(entry.m_strPath), KeyLesson::LoadResult::Loaded);
            EXPECT_FALSE(lesson.Title().trimmed().isEmpty());
            // The reader keeps the title line unchanged, so blanks around it in the file would
            // show up here.
            EXPECT_EQ(lesson.Title(), lesson.Title().trimmed());
            EXPECT_EQ(lesson.Title(), entry.m_strTitle) << "the list shows another line than the drill";
            EXPECT_FALSE(titles.contains(lesson.Title())) << "two lessons share a title";
            titles.insert(lesson.Title());
            for (const QString& item : lesson.Items()) {
                // A longer item would not fit in the row of key caps that prompts it.
                EXPECT_LE(item.size(), MaxPromptKeys()) << item.toStdString();
                for (QChar c : item)
                    EXPECT_TRUE(f.typeable.contains(c)) << item.toStdString();
            }
        }
    }
}

// A lesson that teaches a few keys may only ask for those and the ones taught before it: a
// home-row lesson with a "g" in it sends the learner's finger somewhere it has not been yet.
TEST(ShippedLessons, EachLessonAsksOnlyForTheKeysTaughtUpToIt)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty());
    // Each set contains the one before it, so a later lesson may use every key taught earlier. The
    // semicolon comes with the home row, the other punctuation only with the bottom row.
    const QString home = QStringLiteral("asdfjkl;");
    const QString homeGh = home + QStringLiteral("gh");
    const QString homeTop = homeGh + QStringLiteral("qwertyuiop");
    const QString letters = homeTop + QStringLiteral("zxcvbnm,./");
    const QString capitals = letters + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The standard folder's 02.txt has no row: it is the fallible key lesson, whose content has a
    // test of its own below.
    const struct {
        QString (*folder)(const QString&);
        const char* file;
        QString keys;
    } cases[] = {
        {KeyLessonFolder, "00.txt", home},
        {KeyLessonFolder, "01.txt", homeGh},
        {KeyLessonFolder, "03.txt", homeTop},
        {KeyLessonFolder, "04.txt", homeTop},
        {KeyLessonFolder, "05.txt", letters},
        {KeyLessonFolder, "06.txt", letters},
        {KeyLessonFolder, "07.txt", letters},
        {KeyLessonFolder, "08.txt", letters},
        {KeyLessonFolder, "09.txt", letters},
        {KeyLessonFolder, "10.txt", letters},
        {KeyLessonFolder, "11.txt", letters},
        {KeyLessonFolder, "12.txt", letters},
        {KeyLessonFolder, "13.txt", letters},
        {KeyLessonFolder, "14.txt", letters + QStringLiteral("'[]")},
        {KeyLessonFolder, "15.txt", capitals + QStringLiteral("'[]")},
        {KeyLessonFolder, "16.txt", letters + QStringLiteral("'[]1234567890")},
        {NumpadLessonFolder, "00.txt", QStringLiteral("456")},
        {NumpadLessonFolder, "01.txt", QStringLiteral("456741")},
        {NumpadLessonFolder, "02.txt", QStringLiteral("456741852")},
        {NumpadLessonFolder, "03.txt", QStringLiteral("456741852963")},
        {NumpadLessonFolder, "04.txt", QStringLiteral("4567418529630.")},
    };
    for (const auto& c : cases) {
        const QString path = c.folder(root) + QString::fromLatin1(c.file);
        SCOPED_TRACE(path.toStdString());
        KeyLesson lesson;
        ASSERT_EQ(lesson.LoadLesson(path), KeyLesson::LoadResult::Loaded);
        for (const QString& item : lesson.Items())
            for (QChar ch : item)
                EXPECT_TRUE(c.keys.contains(ch)) << "'" << QString(ch).toStdString() << "' in " << item.toStdString();
    }
}

// The finger lessons drill their own keys before they mix them into words: the first lines hold
// nothing but the keys of that finger.
TEST(ShippedLessons, FingerLessonsOpenWithTheirFingersKeysAlone)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty());
    // Spaces are accepted besides these keys, since they part the items.
    const struct {
        const char* file;
        const char* keys;
    } cases[] = {
        {"07.txt", "aqz"}, {"08.txt", "swx"}, {"09.txt", "dec"}, {"10.txt", "frvtgb"},
        {"11.txt", "jumyhn"}, {"12.txt", "ki,"}, {"13.txt", "lo."}, {"14.txt", ";p/'[]"},
    };
    for (const auto& c : cases) {
        const QString path = KeyLessonFolder(root) + QString::fromLatin1(c.file);
        SCOPED_TRACE(path.toStdString());
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        ASSERT_TRUE(bytes);
        // Splitting at LF leaves a CR at the end of each line, which trimmed() removes before the
        // keys are compared.
        const QList<QByteArray> lines = bytes->split('\n');
        // Index 3 is read below, so at least four lines must be there: the title and three lesson
        // lines.
        ASSERT_GE(lines.size(), 4);
        for (int i = 1; i <= 3; ++i)
            for (char ch : lines[i].trimmed())
                EXPECT_TRUE(ch == ' ' || std::strchr(c.keys, ch)) << "'" << ch << "' in line " << i + 1;
    }
}

// The 36 items are nine groups of four: a six-character item, the same again, then its reverse
// twice. A group that opens with "abcdef" must go on with "abcdef", "fedcba", "fedcba".
TEST(ShippedLessons, FallibleKeyLessonHasItsTitleAndItsShapeBeforeAnyMistake)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty());
    const std::optional<QByteArray> bytes = ReadWholeFile(FallibleKeyLessonFile(root));
    ASSERT_TRUE(bytes);
    // Checked on the raw bytes because the reader skips empty lines, so the one after the title
    // could not be seen through KeyLesson.
    EXPECT_TRUE(bytes->startsWith(QByteArray(kFallibleKeyLessonTitle) + "\r\n\r\n"));

    KeyLesson lesson;
    lesson.SetLessonText(*bytes);
    EXPECT_EQ(lesson.Title(), kFallibleKeyLessonTitle);
    ASSERT_EQ(lesson.ItemCount(), 36);
    for (int i = 0; i < 36; i += 4) {
        QString reversed = lesson.Item(i);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(lesson.Item(i).size(), 6);
        EXPECT_EQ(lesson.Item(i + 1), lesson.Item(i));
        EXPECT_EQ(lesson.Item(i + 2), reversed);
        EXPECT_EQ(lesson.Item(i + 3), reversed);
    }
}

TEST(ShippedLessons, DefaultSpeedTestTextIsOneParagraphPerLineWithSingleSpaces)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty());
    const std::optional<QByteArray> bytes = ReadWholeFile(root + "Data\\English\\E_General\\lunch.txt");
    ASSERT_TRUE(bytes);
    ExpectAnsiCrLfText(*bytes);
    // Takes off the final CR LF first; otherwise the split would end in an empty piece that fails
    // as an empty paragraph. The other paragraphs still carry their CR, which is chopped in the
    // loop.
    const QList<QByteArray> paragraphs = bytes->chopped(2).split('\n');
    EXPECT_GE(paragraphs.size(), 3);
    for (QByteArray p : paragraphs) {
        if (p.endsWith('\r'))
            p.chop(1);
        EXPECT_FALSE(p.isEmpty());
        EXPECT_FALSE(p.contains("  "));
        EXPECT_FALSE(p.startsWith(' ') || p.endsWith(' '));
        // With single spaces between words, 20 spaces mean at least 21 words.
        EXPECT_GE(p.count(' '), 20) << "a paragraph, not a heading";
    }
}

TEST(ShippedLessons, ArticlesLieInFoldersOfBothClassesAndReadAsTexts)
{
    const QString root = SourceInstall();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_TRUE(FileExists(root + "Data\\English\\T_Article\\Adage\\1.txt"));
    // Gathered over all texts of both class folders, since a single text with an empty line is
    // enough.
    bool emptyParagraph = false;
    for (const char* classRoot : {"Data\\English\\T_Article\\", "Data\\English\\Professional\\"}) {
        const QString folder = root + QString::fromLatin1(classRoot);
        SCOPED_TRACE(classRoot);
        // The chooser lists folders; a file here would be offered as nothing.
        EXPECT_TRUE(ListFiles(folder).isEmpty());
        EXPECT_GE(ListFolders(folder).size(), 3);
        for (const QString& sub : ListFolders(folder)) {
            const QStringList texts = ListFiles(folder + sub + "\\", QStringLiteral("*.txt"));
            EXPECT_GE(texts.size(), 4) << sub.toStdString();
            for (const QString& name : texts) {
                const QString path = folder + sub + "\\" + name;
                SCOPED_TRACE(path.toStdString());
                const QByteArray bytes = *ReadWholeFile(path);
                ExpectAnsiCrLfText(bytes);
                EXPECT_FALSE(bytes.startsWith("\r\n"));
                // Three line ends in a row would be two empty lines; one empty line between
                // paragraphs is the most a text may have.
                EXPECT_FALSE(bytes.contains("\r\n\r\n\r\n"));
                emptyParagraph = emptyParagraph || bytes.contains("\r\n\r\n");
                ArticleText article;
                ASSERT_TRUE(article.InitArticleData(path));
                // The word list also holds a token for paragraphs, which is no word to type. A
                // list of 310 entries with 10 such tokens counts as 300 words.
                const int words = static_cast<int>(article.m_strWords.size() - article.m_strWords.count(ArticleText::ParagraphToken()));
                EXPECT_GE(words, 150);
                EXPECT_LE(words, 600);
            }
        }
    }
    EXPECT_TRUE(emptyParagraph) << "one text keeps an empty line between two paragraphs";
}

// Every list the chooser offers is installed, opens, holds what its source holds, and each
// word is ASCII and fits the word drill's prompt box on a line of its own.
TEST(ShippedWordLists, AllOpenMatchTheirSourcesAndFitThePromptBox)
{
    // The lists are opened from the assembled installation but compared with the sources in the
    // source tree, so a list that was built wrongly or left out fails here.
    const QString installed = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QLatin1Char('/');
    const QString sources = qEnvironmentVariable("QUILLORA_SOURCE_DIR") + QStringLiteral("/tools/wordlists/lists/");
    const QFontMetricsF metrics(QFont(QStringLiteral("Arial"), 24));
    // The box less 4 on either side, which leaves 842 for the text.
    const int boxText = 850 - 2 * 4;
    int lists = 0;
    for (const WordListClass& c : WordListClasses()) {
        for (const WordListEntry& list : c.lists) {
            SCOPED_TRACE(list.strStem.toStdString());
            ++lists;
            QFile source(sources + FileNameOf(c.strFolder.chopped(1)) + QLatin1Char('/') + list.strStem + QStringLiteral(".txt"));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            QStringList expected;
            // Only the part of a line before its first space is the word. Empty lines are skipped,
            // among them the empty piece after the last LF.
            for (const QByteArray& line : source.readAll().split('\n'))
                if (!line.isEmpty())
                    expected << QString::fromLatin1(line.split(' ').first());
            clsEn_IDict dict;
            ASSERT_TRUE(dict.InitDictionary(JoinPath(installed, c.strFolder), list.strStem));
            // Must stop the test on a mismatch, because the loop below uses the dictionary's
            // indexes on the expected list.
            ASSERT_EQ(dict.GetWordAmount(), expected.size());
            for (int i = 0; i < dict.GetWordAmount(); ++i) {
                const QString word = dict.GetWord(i);
                EXPECT_EQ(word, expected[i]);
                // Keys count from 1 in list order, so the record at index 0 has key 1.
                EXPECT_EQ(dict.Records()[static_cast<size_t>(i)].nKey, i + 1);
                const int difficulty = dict.Records()[static_cast<size_t>(i)].nDifficulty;
                EXPECT_TRUE(difficulty >= 1 && difficulty <= 5) << word.toStdString();
                for (const QChar ch : word)
                    EXPECT_TRUE(ch.unicode() > 32 && ch.unicode() < 127) << word.toStdString();
                // The word is measured with a space after it, so one that fills the box to the
                // edge without it is too long.
                EXPECT_LE(metrics.horizontalAdvance(word + QLatin1Char(' ')), boxText) << word.toStdString();
            }
        }
    }
    // Guards the loops themselves: with a class or a list missing from WordListClasses they would
    // pass without having looked at it.
    EXPECT_EQ(lists, 15);
}

}  // namespace
