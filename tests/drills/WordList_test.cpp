// The word list: records read from ".ID" bytes made here, the entry file opened beside them,
// and a failed call that leaves the list as it was.
#include "drills/words/clsEn_IDict.h"

#include "test_support.h"
#include "wordlist_fixture.h"

#include <gtest/gtest.h>

namespace {

// Checks that word records are read out of raw ".ID" bytes and that a list is loaded together with
// the entry file beside it. The record cases hand bytes straight to the static reader, while the
// fixture tests write real files into a temporary install and go through InitDictionary. There the
// word list and the store's open path are compared together, since a call has to change both or
// neither. The last test drives the store by itself.
QStringList WordsOf(const clsEn_IDict& dict)
{
    QStringList words;
    for (int i = 0; i < dict.GetWordAmount(); ++i)
        words << dict.GetWord(i);
    return words;
}

TEST(WordListRecords, WhatEntersTheList)
{
    const QByteArray ab = WordRecordBytes(7, "ab", 3);
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList words;
    };
    // Only a leading brace drops a record: "{x" goes, "c{" stays. The three damaged inputs put the
    // good "ab" first, so they also show that records read before the damage are kept.
    const Case cases[] = {
        {"empty file", QByteArray(), {}},
        {"one record", ab, {"ab"}},
        {"brace alone and brace first are skipped without a gap",
         WordRecordBytes(1, "{") + WordRecordBytes(2, "{x") + ab + WordRecordBytes(3, "c{"), {"ab", "c{"}},
        {"empty words are skipped", WordRecordBytes(1, "") + ab + WordRecordBytes(2, ""), {"ab"}},
        {"a last record cut short is dropped", ab + WordRecordBytes(9, "cd").left(9), {"ab"}},
        {"a length past the end reads nothing past it", ab + QByteArray::fromHex("01000000ffff") + "xy", {"ab"}},
        {"fewer bytes than a record header", ab + QByteArray("\x01\x00\x00", 3), {"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = clsEn_IDict::ReadRecords(c.bytes);
        QStringList words;
        for (const WordIndexRecord& r : records)
            words << r.strWord;
        EXPECT_EQ(words, c.words);
    }
    // The table compares words only, so key and difficulty are checked here on a single record.
    const auto one = clsEn_IDict::ReadRecords(ab);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].nKey, 7);
    EXPECT_EQ(one[0].nDifficulty, 3);
}

class WordListTest : public ::testing::Test {
protected:
    // The trailing slash is needed because expected paths are made by appending the file name
    // directly, as in Folder("a") + "L.Dat".
    QString Folder(const QString& name) const { return install.Path(name + QLatin1Char('/')); }
    void Write(const QString& name, const QString& stem, const QStringList& words) const
    {
        WriteWordList(install.Root(), name + QLatin1Char('/'), stem, words);
    }
    TempInstall install;
};

TEST_F(WordListTest, ReadsTheListAndOpensItsEntryFile)
{
    Write("a", "L", {"one", "two", "three"});
    clsEn_IDict dict;
    EXPECT_EQ(dict.GetWordAmount(), 0);
    EXPECT_EQ(dict.GetWord(0), QString());
    ASSERT_TRUE(dict.InitDictionary(Folder("a"), "L"));
    EXPECT_EQ(WordsOf(dict), QStringList({"one", "two", "three"}));
    // With three words the valid indexes are 0 to 2; one step outside at either end gives an empty
    // string.
    EXPECT_EQ(dict.GetWord(-1), QString());
    EXPECT_EQ(dict.GetWord(3), QString());
    EXPECT_TRUE(dict.Store().IsOpen());
    EXPECT_EQ(dict.Store().OpenPath(), Folder("a") + "L.Dat");
    EXPECT_EQ(dict.Store().EntryCount(), 3u);
}

TEST_F(WordListTest, AFailedSecondCallChangesNothingAndASucceedingOneReplacesAll)
{
    Write("a", "Long", {"one", "two", "three"});
    Write("b", "Short", {"uno"});
    // The only record starts with a brace, so the list comes out empty although a readable entry
    // file lies beside it.
    install.Write("c/Empty.ID", WordRecordBytes(1, "{skip"));
    install.Write("c/Empty.Dat", EntryFileBytes({"x"}));
    install.Write("d/NoDat.ID", WordListIdBytes({"lonely"}));
    install.Write("e/BadDat.ID", WordListIdBytes({"bad"}));
    install.Write("e/BadDat.Dat", "not an entry file");
    install.Write("f/Cut.ID", WordListIdBytes({"cut"}));
    install.Write("f/Cut.Dat", EntryFileBytes({"a", "b", "c"}).left(20));  // index past the end

    clsEn_IDict dict;
    ASSERT_TRUE(dict.InitDictionary(Folder("a"), "Long"));
    struct Failure {
        const char* folder;
        const char* stem;
    };
    for (const Failure& f : {Failure{"missing", "Long"}, Failure{"a", "Nothing"}, Failure{"c", "Empty"},
                             Failure{"d", "NoDat"}, Failure{"e", "BadDat"}, Failure{"f", "Cut"}}) {
        SCOPED_TRACE(f.stem);
        EXPECT_FALSE(dict.InitDictionary(Folder(f.folder), f.stem));
        // One dict goes through all the failures, so damage shows at the step that caused it.
        // Folders d, e and f hold a readable ".ID"; seeing "lonely", "bad" or "cut" here would
        // mean the list was replaced before its entry file had opened.
        EXPECT_EQ(WordsOf(dict), QStringList({"one", "two", "three"}));
        EXPECT_EQ(dict.Store().OpenPath(), Folder("a") + "Long.Dat");
    }
    // A shorter list replaces the longer one whole.
    ASSERT_TRUE(dict.InitDictionary(Folder("b"), "Short"));
    EXPECT_EQ(WordsOf(dict), QStringList({"uno"}));
    // Index 1 was "two" in the longer list, so a leftover word would show here.
    EXPECT_EQ(dict.GetWord(1), QString());
    EXPECT_EQ(dict.Store().OpenPath(), Folder("b") + "Short.Dat");
}

TEST(DictEntryStore, OpenAgainAndCloseAreHarmless)
{
    TempInstall install;
    install.Write("one.Dat", EntryFileBytes({"a"}));
    install.Write("two.Dat", EntryFileBytes({"b", "c"}));
    DictEntryStore store;
    store.Close();  // nothing open
    EXPECT_FALSE(store.IsOpen());
    ASSERT_TRUE(store.Open(install.Path("one.Dat")));
    ASSERT_TRUE(store.Open(install.Path("two.Dat")));  // no Close before it
    // The count tells the files apart: one.Dat has one entry, two.Dat has two.
    EXPECT_EQ(store.EntryCount(), 2u);
    // three.Dat was never written; the failed Open must leave two.Dat open.
    EXPECT_FALSE(store.Open(install.Path("three.Dat")));
    EXPECT_EQ(store.OpenPath(), install.Path("two.Dat"));
    store.Close();
    store.Close();
    EXPECT_FALSE(store.IsOpen());
}

}  // namespace
