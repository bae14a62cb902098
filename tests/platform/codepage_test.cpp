/*
 * Checks the conversions between QString and the Chinese code page, and the repairs for what that
 * page cannot hold. ToAnsi turns a character it cannot map into a question mark, so a path that
 * went through it may no longer name its file; WithFolderRestored mends it from a known folder,
 * WithNamesRestored by looking at the disk. FromTextFile has to recognise the encoding of a text
 * from its bytes alone, and is tried on built samples and on the shipped lessons.
 */
#include "platform/codepage.h"

#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

TEST(CodePage, ChineseRoundTripAndCellWidth)
{
    const QString text = QString::fromUtf8("打字练习 typing，100分");
    const QByteArray ansi = ToAnsi(text);
    // The literal is split before 100 because a hex escape takes in every hex digit that follows,
    // and \xac100 would not fit a char.
    EXPECT_EQ(ansi, QByteArray("\xb4\xf2\xd7\xd6\xc1\xb7\xcf\xb0 typing\xa3\xac" "100\xb7\xd6"));
    EXPECT_EQ(FromAnsi(ansi), text);

    struct Case {
        const char* utf8;
        int cells;
    };
    // A Chinese character or full-width comma takes two cells, so 中a中 gives 2 + 1 + 2 = 5. The
    // emoji is two UTF-16 units but counts one cell, like the single question mark ToAnsi makes of
    // it.
    const Case cases[] = {{"", 0}, {"a", 1}, {"中", 2}, {"，", 2}, {"中a中", 5}, {"😀", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(DisplayWidth(QString::fromUtf8(c.utf8)), c.cells) << c.utf8;
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a😀b")), "a?b");
}

TEST(CodePage, AFolderTheCodePageCannotSpellIsPutBackAtThePathsStart)
{
    const QString folder = QString::fromUtf8("/home/bjørn/Quillora/");
    struct Case {
        const char* name;
        QString path;
        QString folder;
        QString expected;
    };
    // Only a path that begins with the folder as the code page spells it is changed: bjørn becomes
    // bj?rn and matches. The code page does have é, so josé would have survived, and the question
    // mark in jos? is left as it stands.
    const Case cases[] = {
        {"spelled with ?", QStringLiteral("/home/bj?rn/Quillora/Data/a.txt"), folder,
         QString::fromUtf8("/home/bjørn/Quillora/Data/a.txt")},
        {"elsewhere", QStringLiteral("/srv/bj?rn/a.txt"), folder, QStringLiteral("/srv/bj?rn/a.txt")},
        {"a folder it spells", QStringLiteral("/home/jos?/a.txt"), QString::fromUtf8("/home/josé/"),
         QStringLiteral("/home/jos?/a.txt")},
        {"the path empty", QString(), folder, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFolderRestored(c.path, c.folder), c.expected) << c.name;
}

// Texts a learner brings from Windows editors: "Unicode" saves with their byte-order mark, and
// the end-of-file mark or the NUL padding that old editors and copy tools leave after the text;
// neither mark is a character anybody could type.
TEST(CodePage, TextFilesFromWindowsEditorsReadAsTheirText)
{
    const QString text = QString::fromUtf8("Ab \u4e2d\u6587\r\nlast");
    QByteArray utf16le("\xff\xfe");
    QByteArray utf16be("\xfe\xff");
    // Each QChar is one 16-bit unit, written low byte first for little-endian and high byte first
    // for big-endian: A, U+0041, becomes 41 00 or 00 41.
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xff), hi = char(c.unicode() >> 8);
        utf16le.append(lo).append(hi);
        utf16be.append(hi).append(lo);
    }
    const QByteArray ansi = ToAnsi(text);
    // A character beyond the first 65536 takes two code units in UTF-16.
    const QString wide = QString::fromUtf8("\u4e2d \U00020000\r\n");
    QByteArray wideLe("\xff\xfe");
    for (QChar c : wide)
        wideLe.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    // Three NULs after UTF-16 text make one whole unit and a stray byte, and both must go. The
    // UTF-16 end-of-file mark is given with its length 2, because its second byte is a NUL that
    // would otherwise end the literal early.
    const Case cases[] = {
        {"UTF-16 little-endian with its mark", utf16le, text},
        {"UTF-16 big-endian with its mark", utf16be, text},
        {"UTF-16 ending in NULs", utf16le + QByteArray(4, '\0'), text},
        {"UTF-16 ending in an odd number of NULs", utf16le + QByteArray(3, '\0'), text},
        {"UTF-16 with a byte left over after the text", utf16le + "x", text},
        {"UTF-16 big-endian with a byte left over", utf16be + "x", text},
        {"UTF-16 ending in its end-of-file mark", utf16le + QByteArray("\x1a\0", 2), text},
        {"only the UTF-16 mark", "\xff\xfe", QString()},
        {"UTF-16 with a surrogate pair", wideLe, wide},
        {"UTF-16 with a surrogate pair and a byte left over", wideLe + QByteArray(1, '\0'), wide},
        {"UTF-8 with its mark", kUtf8Mark + text.toUtf8(), text},
        {"code page, end-of-file mark", ansi + "\x1a", text},
        {"code page, end-of-file mark and what an editor left after it", ansi + "\x1a\x1a junk", text},
        {"code page, NUL padding", ansi + QByteArray(3, '\0'), text},
        {"ASCII, end-of-file mark after the last line end", "one\r\ntwo\r\n\x1a", QStringLiteral("one\r\ntwo\r\n")},
        {"only the end-of-file mark", "\x1a", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromTextFile(c.bytes), c.expected) << c.what;
}

// Lessons, articles and test texts are read as UTF-8 when they are valid UTF-8: every text the
// program ships is in the code page and must read exactly as it did in the code page.
TEST(CodePage, ShippedTextsReadAsInTheCodePage)
{
    const QString source = qEnvironmentVariable("QUILLORA_SOURCE_DIR");
    // With the variable unset the search would start at /install/Data in the file system's root.
    ASSERT_FALSE(source.isEmpty());
    int nonAscii = 0;
    QDirIterator it(source + QStringLiteral("/install/Data"), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(FromTextFile(bytes), FromAnsi(bytes)) << file.fileName().toStdString();
        // Pure ASCII comes back unchanged through Latin-1, so this adds 1 only for a file with
        // other bytes. The check after the loop then also fails if no file was found.
        nonAscii += FromAnsi(bytes).toLatin1() != bytes;
    }
    EXPECT_GT(nonAscii, 0) << "the Chinese texts were looked at";
}

// A learner's text under names the code page cannot spell, as a settings file reads it back.
TEST(CodePage, NamesTheCodePageCannotSpellAreFoundAgainOnDisk)
{
    const QString oslo = QString::fromUtf8("Øst");
    const QString bread = QString::fromUtf8("smørrebrød.txt");
    // The name must change on the round trip, or the cases below would have nothing to restore.
    ASSERT_NE(FromAnsi(ToAnsi(bread)), bread) << "the code page spells it";
    TempInstall install{{oslo + "/" + bread, "a"},
                        {QStringLiteral("twins/") + QString::fromUtf8("ø.txt"), "a"},
                        {QStringLiteral("twins/") + QString::fromUtf8("å.txt"), "a"},
                        {QStringLiteral("plain/what?.txt"), "a"}};
    const QString root = install.Root();
    // Gives the path as it looks after being stored in the code page: smørrebrød.txt comes back as
    // sm?rrebr?d.txt.
    const auto asRead = [](const QString& path) { return FromAnsi(ToAnsi(path)); };
    struct Case {
        const char* what;
        QString path;
        QString expected;
    };
    // In twins, ø.txt and å.txt both turn into ?.txt, so the disk cannot tell which was meant and
    // the path stays as read. The separators must also come back as given, slash or backslash.
    const Case cases[] = {
        {"file and folder", asRead(root + "/" + oslo + "/" + bread), root + "/" + oslo + "/" + bread},
        {"with backslashes", asRead(root + "\\" + oslo + "\\" + bread), root + "\\" + oslo + "\\" + bread},
        {"a name two files share stays", asRead(root + QString::fromUtf8("/twins/ø.txt")), root + "/twins/?.txt"},
        {"a real question mark", root + "/plain/what?.txt", root + "/plain/what?.txt"},
        {"nothing like it on disk", root + "/plain/n?ne.txt", root + "/plain/n?ne.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithNamesRestored(c.path), c.expected) << c.what;
}
