// The built skin library: every bitmap the windows look up is there, at a size that fits where
// the windows put it; and the library service's loading, naming and failure rules.
#include "platform/paths.h"
#include "platform/skin.h"
#include "syscall_counter.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHashFunctions>
#include <QString>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

// Gives the library's path as it is spelled on disk. Tests that copy the file with QFile need this
// exact spelling, while the fixture below goes through the loader with another one.
QString BuiltLibrary()
{
    return QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")) + QStringLiteral("/Bitmap/1024_CH.dll");
}

// Loads the built library for one test and frees it at the end.
class BuiltSkin : public testing::Test {
protected:
    void SetUp() override
    {
        // Spelled as the windows spell it: backslash and another case than on disk.
        const QString root = QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR"));
        m_skin = LoadSkinLibrary(JoinPath(root, QStringLiteral("bitmap\\1024_ch.DLL")));
        // A fatal failure here skips the test body, but googletest still runs TearDown, which then
        // frees handle 0. The loader has to accept that, and
        // MissingOrBrokenFilesGiveNoHandleAndEmptyBitmaps makes the same call.
        ASSERT_NE(m_skin, 0) << "no skin library at " << BuiltLibrary().toStdString();
    }
    void TearDown() override { FreeSkinLibrary(m_skin); }

    // The width is that of the whole strip, not of one button face. A name the library lacks gives
    // 0, so a bare upper limit on a size says nothing about the bitmap being there.
    int W(const char* name) const { return SkinBitmapWidth(m_skin, QString::fromLatin1(name)); }
    int H(const char* name) const { return SkinBitmapHeight(m_skin, QString::fromLatin1(name)); }
    QImage Image(const char* name) const { return LoadSkinBitmap(m_skin, QString::fromLatin1(name)); }

    // Zero stands for "no library", both before SetUp and after a failed load.
    SkinHandle m_skin = 0;
};

// Every name the windows look up, with its frame count (0: not a button strip).
const std::map<std::string, int>& AllNames()
{
    // The keys are compared with case, unlike the names given to the library, so AllNames().at()
    // needs the spelling used here and throws on another. The frame count is also used as a
    // divisor, so only names with a count above 0 may be passed to code that works out a frame's
    // width.
    static const std::map<std::string, int> names = {
        {"BEGINTEST_BACK", 0}, {"BTN_ACCEPT", 4}, {"BTN_AGAIN", 4}, {"BTN_BACK", 4}, {"BTN_CANCEL", 4},
        {"BTN_CESHI", 4}, {"BTN_CLOSE", 4}, {"BTN_DELETE", 5}, {"BTN_FINISH", 5}, {"BTN_FINISHTEST", 4},
        {"BTN_GERENJILU", 4}, {"BTN_HELP", 4}, {"BTN_HOME", 4}, {"BTN_JIAOCHENG", 4}, {"BTN_KEYBOARD_NUMBER", 4},
        {"BTN_KEYBOARD_STAND", 4}, {"BTN_LOGIN", 4}, {"BTN_MIN", 4}, {"BTN_NO", 4}, {"BTN_OK", 4},
        {"BTN_OPERATION", 4}, {"BTN_PAUSE", 5}, {"BTN_SAVE", 5}, {"BTN_SCORE", 4}, {"BTN_SELECTLESSON", 4},
        {"BTN_TUICHUDENGLU", 4}, {"BTN_UR_CREATELESSON", 5}, {"BTN_UR_CreateLesson_big", 5}, {"BTN_UR_ENGLISH", 4},
        {"BTN_UR_EXAM", 4}, {"BTN_UR_MISTAKEJIANWEI", 4}, {"BTN_UR_PAGEDOWN", 5}, {"BTN_UR_PAGEUP", 5},
        {"BTN_UR_RECORDCLEARALL", 5}, {"BTN_UR_RECORDDEL", 5}, {"BTN_UR_RECORDDELSEL", 5}, {"BTN_UR_RETEST", 4},
        {"BTN_UR_SELECTALL", 5}, {"BTN_UR_SELECTNONE", 5}, {"BTN_UR_ZONGHE", 4}, {"BTN_YES", 4}, {"BTN_YINGWEN", 4},
        {"BTN_YOUXI_JUNIOR", 4}, {"BTN_YOUXI_SENIOR", 4}, {"DIALOG_TITLE", 0}, {"DLG_BTN_CLOSE", 4},
        {"DLG_MESSAGE_ERROR", 0}, {"DLG_MESSAGE_INFORMATION", 0}, {"DLG_MESSAGE_QUESTION", 0}, {"DLG_MESSAGE_STOP", 0},
        {"EDGE_BOTTOM", 0}, {"EDGE_LEFT", 0}, {"EDGE_LEFTDOWN", 0}, {"EDGE_RIGHT", 0}, {"EDGE_RIGHTDOWN", 0},
        {"EN_KEY_BACK_B", 0}, {"EN_KEY_BACK_E", 0}, {"EN_LABEL_ARTICLE", 0}, {"EN_LABEL_KEY_B", 0}, {"EN_LABEL_KEY_E", 0},
        {"EN_LABEL_WORD", 0}, {"EN_WORD_BACK", 0}, {"HAND_CLEAR", 0}, {"HAND_ON", 0}, {"HIGHSCORE_BACK", 0},
        {"ICON_KEY_NORMAL", 0}, {"ICON_KEY_ON", 0}, {"ICON_SCHEDULE", 0}, {"ICON_SPEED", 0}, {"ICON_TIME", 0},
        {"ICON_VERACITY", 0}, {"MAIN_BACK", 0}, {"MAIN_BG", 0}, {"PINYIN_LABEL_CIHUI", 0}, {"PINYIN_LABEL_WENZHANG", 0},
        {"PINYIN_LABEL_YINJIE", 0}, {"PINYIN_YINJIE_BACK", 0}, {"PROGRESSBAR_BLUE", 0}, {"PROGRESSBAR_GREEN", 0},
        {"TEST_DANHANG_BACK", 0}, {"TEST_DUIZHAO_BACK", 0}, {"TEST_FUGAI_BACK", 0}, {"TEST_LABEL_NEIBU", 0},
        {"TEST_LABEL_TINGDA", 0}, {"TEST_LABEL_WAIBU", 0}, {"UR_ENGLISH_BACK", 0}, {"UR_Exam_BACK", 0},
        {"UR_MISTAKEJIANWEI_BACK", 0}, {"UR_ZONGHE_BACK", 0}, {"Ur_histogram", 0}, {"WUBI_LABEL_CIZU", 0},
        {"WUBI_LABEL_DANZI", 0}, {"WUBI_LABEL_WENZHANG", 0}, {"WUBI_LABEL_ZIGEN", 0},
    };
    return names;
}

// Resident kilobytes of this process's mappings of one file (from /proc/self/smaps).
int ResidentKilobytesOf(const QString& nativePath)
{
    // Without a readable smaps the result is -1, which a caller can tell from 0, the answer when
    // none of the file's pages are resident.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The path is compared byte for byte with the one the kernel prints, so callers must pass the
    // canonical path, with symbolic links resolved.
    const QByteArray wanted = QFile::encodeName(nativePath);
    int kilobytes = 0;
    bool inFile = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping starts with a line such as "7f10-7f20 r--p ... /path", and its fields follow
        // until the next such line. Field names like "AnonHugePages:" also begin with a hex digit,
        // so the dash is needed to tell them apart. The space before the path stops a longer path
        // with the same ending from matching. One file may have several mappings, so their Rss
        // values are added up.
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.contains('-'))
            inFile = line.endsWith(' ' + wanted);
        else if (inFile && line.startsWith("Rss:"))
            kilobytes += line.mid(4).trimmed().split(' ').front().toInt();
    }
    return kilobytes;
}

// Reads every pixel, which also brings all of the image's pages into memory. The sum depends on
// order: pixels 1, 2 give 1 * 31 + 2 = 33, while 2, 1 give 63. It wraps at 64 bits, which is
// harmless for comparing. A null image gives 0.
quint64 Checksum(const QImage& image)
{
    quint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds only for formats with 32 bits to a pixel. Going through constScanLine
        // keeps any padding at the end of a row out of the sum.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum = sum * 31 + line[x];
    }
    return sum;
}

// The resource format stores its numbers with the high byte first whatever the machine, so 24
// becomes 00 00 00 18.
void AppendBigEndian(QByteArray& to, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    to.append(bytes, 4);
}

// The two-byte form serves name lengths, the UTF-16 units of names, and node flags. The letter G,
// for one, becomes 00 47.
void AppendBigEndian16(QByteArray& to, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    to.append(bytes, 2);
}

// A resource file of bitmaps stored as pixels, written here byte by byte so that one of them can
// claim more bytes than the file holds: header, payloads, names, then the tree (root and files).
QByteArray ResourceFile(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QByteArray payloads;
    QByteArray names;
    std::vector<std::pair<quint32, quint32>> offsets;  // name, payload
    const auto be32 = AppendBigEndian;
    const auto be16 = AppendBigEndian16;
    std::vector<std::pair<QString, QByteArray>> sorted = files;  // children are found by the hash of their name
    // Names, payloads and tree nodes are all written in this sorted order, so the entry at index i
    // in `offsets` belongs to node i + 1 of the tree.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return qt_hash(a.first) < qt_hash(b.first); });
    for (const auto& [name, bytes] : sorted) {
        // Both offsets are taken before anything is appended, so they point at the start of this
        // file's entries and count from the start of their own section. A name takes 2 + 4 + 2 *
        // length bytes: after GOOD, which takes 14, the next name would start at 14.
        offsets.emplace_back(names.size(), payloads.size());
        be16(names, quint16(name.size()));
        be32(names, qt_hash(name));
        for (QChar c : name)
            be16(names, c.unicode());
        payloads += bytes;  // each begins with its own length
    }
    // Six fields of four bytes: the magic, the version, the three section offsets and the flags.
    // The damage tests patch these by position, with the version at 4, the tree at 8 and the names
    // at 16.
    constexpr quint32 kHeader = 24;
    QByteArray out = "qres";
    be32(out, 3);
    // The tree is written last, so its offset is the sum of all that comes before. For one file
    // named FACE with a 24-byte payload it is 24 + 24 + 14 = 62.
    be32(out, kHeader + payloads.size() + names.size());  // tree
    be32(out, kHeader);                                    // payloads
    be32(out, kHeader + payloads.size());                  // names
    be32(out, 0);                                          // flags
    out += payloads;
    out += names;
    be32(out, 0);  // the root: a folder with every file as its child
    // The flag 2 marks a folder. A folder's node goes on with its child count and the index of its
    // first child, where a file's node has territory, language and payload offset.
    be16(out, 2);
    be32(out, quint32(sorted.size()));
    // Children are given by node index, not by byte offset. The root is node 0, so the files start
    // at 1 and must follow one another without a gap.
    be32(out, 1);
    // These eight bytes bring the node to 22, the same size as a file's node. A reader finds node
    // n at tree + 22 * n, so both kinds must stay equally long.
    out += QByteArray(8, '\0');
    for (const auto& [name, payload] : offsets) {
        be32(out, name);
        be16(out, 0);  // a file
        be16(out, 0);  // any territory
        be16(out, 1);  // the C locale
        be32(out, payload);
        out += QByteArray(8, '\0');
    }
    return out;
}

// A stored-pixels bitmap's payload: its length, the header, then `pixels` as stored.
QByteArray PixelsPayload(quint32 length, quint32 width, quint32 height, const QByteArray& pixels)
{
    QByteArray payload;
    // The length is whatever the caller claims and is not checked against `pixels`, which lets a
    // test build a payload that lies. An honest one counts everything after this field: 16 bytes
    // of header plus 4 for each pixel, so 20 for a 1 by 1 bitmap.
    AppendBigEndian(payload, length);
    payload.append(kSkinPixelsMagic, 4);
    // Width and height go in as the machine holds them in memory, unlike the length above, which
    // is big-endian like the rest of the resource file.
    payload.append(reinterpret_cast<const char*>(&width), 4);
    payload.append(reinterpret_cast<const char*>(&height), 4);
    // Four zero bytes fill the header up to 16, the figure that callers add to the pixel bytes
    // when they work out the length.
    payload.append(4, '\0');
    return payload + pixels;
}

} // namespace

TEST_F(BuiltSkin, HoldsEveryNameWithWholeFrames)
{
    // A map silently drops a repeated key, so this count catches a name entered twice as well as
    // one lost from the table.
    ASSERT_EQ(AllNames().size(), 94u);
    for (const auto& [name, frames] : AllNames()) {
        SCOPED_TRACE(name);
        const QImage image = Image(name.c_str());
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 0);
        EXPECT_GT(image.height(), 0);
        if (frames > 0) {
            // Frames are cut by dividing the width. A strip of 4 frames and 190 pixels would leave
            // 2 over, and its later frames would be cut in the wrong place.
            EXPECT_EQ(image.width() % frames, 0) << "strip of " << frames << " frames";
        }
    }
}

TEST_F(BuiltSkin, SizesFitWhereTheWindowsPutThem)
{
    // The width of a single face in a strip. It must not be given a name whose frame count is 0,
    // since that would divide by zero.
    auto frame = [&](const char* name) { return W(name) / AllNames().at(name); };
    // Compares every bitmap with the first of the list, so a failure names the one that differs
    // from it.
    auto sameSize = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            EXPECT_EQ(W(name), W(*names.begin())) << name;
            EXPECT_EQ(H(name), H(*names.begin())) << name;
        }
    };

    EXPECT_LE(W("MAIN_BACK"), 1024);
    EXPECT_LE(H("MAIN_BACK"), 748);
    EXPECT_GE(H("MAIN_BACK"), 570);  // the button column reaches y 570
    EXPECT_GE(W("MAIN_BACK"), 680 + frame("BTN_YINGWEN"));

    sameSize({"BTN_CLOSE", "BTN_MIN", "BTN_HELP"});
    EXPECT_LE(frame("BTN_CLOSE"), 48);
    EXPECT_LE(H("BTN_CLOSE"), 36);
    sameSize({"BTN_YINGWEN", "BTN_CESHI", "BTN_JIAOCHENG", "BTN_YOUXI_SENIOR", "BTN_YOUXI_JUNIOR"});
    sameSize({"BTN_GERENJILU", "BTN_TUICHUDENGLU"});
    // One name stands for each of the two groups, because sameSize has just shown that the others
    // in the group match it.
    for (const char* name : {"BTN_YINGWEN", "BTN_GERENJILU"}) {
        EXPECT_LE(H(name), 48) << name;
        EXPECT_LE(frame(name), W("MAIN_BACK") - 680) << name;
    }

    EXPECT_GE(W("DIALOG_TITLE"), 3);
    EXPECT_LE(H("DIALOG_TITLE"), 35);
    EXPECT_LE(H("DLG_BTN_CLOSE"), H("DIALOG_TITLE"));
    EXPECT_LE(W("EDGE_LEFT"), 4);
    EXPECT_LE(W("EDGE_RIGHT"), 4);
    EXPECT_LE(H("EDGE_BOTTOM"), 4);
    // Each lower corner has to be as wide as the side edge above it and as high as the bottom edge
    // beside it, or the window frame would show a step where they meet.
    EXPECT_EQ(W("EDGE_LEFTDOWN"), W("EDGE_LEFT"));
    EXPECT_EQ(W("EDGE_RIGHTDOWN"), W("EDGE_RIGHT"));
    EXPECT_EQ(H("EDGE_LEFTDOWN"), H("EDGE_BOTTOM"));
    EXPECT_EQ(H("EDGE_RIGHTDOWN"), H("EDGE_BOTTOM"));

    for (const char* name : {"BTN_OK", "BTN_CANCEL", "BTN_YES", "BTN_NO"}) {
        EXPECT_LE(H(name), 35) << name;
        // Twice the width must stay under 270, so the widest face that passes is 134 pixels.
        EXPECT_LT(2 * frame(name), 300 - 3 * 10) << name;  // two side by side in 300, with margins
    }

    for (const char* name : {"EN_LABEL_KEY_B", "EN_LABEL_KEY_E", "EN_LABEL_WORD", "EN_LABEL_ARTICLE", "TEST_LABEL_NEIBU",
                             "TEST_LABEL_WAIBU", "TEST_LABEL_TINGDA", "PINYIN_LABEL_YINJIE", "PINYIN_LABEL_CIHUI",
                             "PINYIN_LABEL_WENZHANG", "WUBI_LABEL_ZIGEN", "WUBI_LABEL_DANZI", "WUBI_LABEL_CIZU",
                             "WUBI_LABEL_WENZHANG"}) {
        // The tolerances allow widths from 988 to 1000 and, on the next line, heights from 40 to
        // 46.
        EXPECT_NEAR(W(name), 994, 6) << name;
        EXPECT_NEAR(H(name), 43, 3) << name;
    }
    for (const char* name : {"EN_KEY_BACK_B", "EN_KEY_BACK_E", "EN_WORD_BACK", "TEST_DANHANG_BACK", "TEST_DUIZHAO_BACK",
                             "TEST_FUGAI_BACK", "PINYIN_YINJIE_BACK"}) {
        EXPECT_LE(W(name), 994) << name;
        EXPECT_LE(H(name), 661) << name;
    }

    // Each icon has its own width limit, while all four share one range of heights, 26 to 34.
    const std::pair<const char*, int> icons[] = {{"ICON_TIME", 84}, {"ICON_SPEED", 90}, {"ICON_SCHEDULE", 96}, {"ICON_VERACITY", 82}};
    for (const auto& [name, widest] : icons) {
        EXPECT_LE(W(name), widest) << name;
        EXPECT_NEAR(H(name), 30, 4) << name;
    }
    sameSize({"PROGRESSBAR_BLUE", "PROGRESSBAR_GREEN"});
    EXPECT_LE(W("PROGRESSBAR_BLUE"), 180);
    sameSize({"ICON_KEY_NORMAL", "ICON_KEY_ON"});
    EXPECT_LT(W("ICON_KEY_NORMAL"), 70);
    // With the limit above, the key face may be 48 to 69 pixels wide, and it must be at least 5 +
    // 43 = 48 high, so that the letter is not cut off.
    EXPECT_GE(W("ICON_KEY_NORMAL"), 18 + 30);  // a 32-point capital drawn at (18, 5)
    EXPECT_GE(H("ICON_KEY_NORMAL"), 5 + 43);
    sameSize({"HAND_CLEAR", "HAND_ON"});
    EXPECT_GE(W("HAND_CLEAR"), 525);
    EXPECT_LE(H("HAND_CLEAR"), 120);

    for (const char* name : {"BTN_SELECTLESSON", "BTN_OPERATION", "BTN_KEYBOARD_NUMBER", "BTN_KEYBOARD_STAND", "BTN_SCORE"})
        EXPECT_LE(frame(name), 110) << name;
    for (const char* name : {"BTN_BACK", "BTN_FINISHTEST"}) {
        EXPECT_LE(frame(name), 150) << name;
        EXPECT_LE(H(name), 45) << name;
    }
    for (const char* name : {"BTN_PAUSE", "BTN_FINISH", "BTN_SAVE"})
        EXPECT_LE(frame(name), 140) << name;
    for (const char* name : {"BTN_LOGIN", "BTN_DELETE"}) {
        // One frame may be 95 to 115 pixels wide.
        EXPECT_NEAR(frame(name), 105, 10) << name;
        EXPECT_LE(H(name), 36) << name;
    }
    for (const char* name : {"UR_ZONGHE_BACK", "UR_MISTAKEJIANWEI_BACK", "UR_ENGLISH_BACK", "UR_Exam_BACK"}) {
        EXPECT_EQ(W(name), 547) << name;
        EXPECT_EQ(H(name), 367) << name;
    }
    for (const auto& [name, frames] : AllNames()) {
        // rfind with position 0 can match only at the start, so this means "begins with". It takes
        // in BTN_UR_CreateLesson_big but not backgrounds such as UR_Exam_BACK, which have no
        // frames to divide by.
        if (name.rfind("BTN_UR_", 0) == 0) {
            EXPECT_LE(frame(name.c_str()), 115) << name;
            EXPECT_LE(H(name.c_str()), 70) << name;
        }
    }
    sameSize({"BTN_UR_ZONGHE", "BTN_UR_MISTAKEJIANWEI", "BTN_UR_ENGLISH", "BTN_UR_EXAM"});
    EXPECT_GE(W("Ur_histogram"), 16);
    EXPECT_LE(W("Ur_histogram"), 20);
    EXPECT_LE(W("HIGHSCORE_BACK"), 590);
    EXPECT_LE(H("HIGHSCORE_BACK"), 300);
    EXPECT_LE(W("BEGINTEST_BACK"), 994);
    EXPECT_LE(H("BEGINTEST_BACK"), 704);
    for (const char* name : {"BTN_ACCEPT", "BTN_AGAIN", "BTN_HOME"})
        EXPECT_LE(frame(name), 98) << name;
    for (const char* name : {"DLG_MESSAGE_INFORMATION", "DLG_MESSAGE_STOP", "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION"}) {
        EXPECT_EQ(W(name), 32) << name;
        EXPECT_EQ(H(name), 32) << name;
    }
}

TEST_F(BuiltSkin, IrregularFacesHaveAnOutlineInTheirAlpha)
{
    // The faces of irregular buttons: transparent outside the shape, opaque in the middle.
    for (const char* name : {"BTN_YINGWEN", "BTN_CESHI", "BTN_GERENJILU", "BTN_TUICHUDENGLU", "BTN_CANCEL", "BTN_SCORE",
                             "BTN_PAUSE", "BTN_FINISH", "BTN_SAVE"}) {
        SCOPED_TRACE(name);
        const QImage image = Image(name);
        // The points below all lie in the first frame of the strip. With 4 frames in 400 pixels, a
        // frame is 100 wide, and x is 0, 99 and 50. Using the full width instead would look at the
        // last frame's corner.
        const int frameWidth = image.width() / AllNames().at(name);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(frameWidth - 1, image.height() - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(frameWidth / 2, image.height() / 2)), 255);
    }
}

TEST_F(BuiltSkin, WindowBackgroundsAreOpaque)
{
    // The painters copy these without transparency: nothing may be left see-through.
    for (const char* name : {"MAIN_BG", "MAIN_BACK", "EN_LABEL_KEY_B", "EN_KEY_BACK_B", "TEST_FUGAI_BACK", "BEGINTEST_BACK",
                             "ICON_TIME", "PROGRESSBAR_GREEN", "HAND_ON", "ICON_KEY_ON", "UR_Exam_BACK", "HIGHSCORE_BACK",
                             "DIALOG_TITLE", "EDGE_LEFT", "Ur_histogram"}) {
        SCOPED_TRACE(name);
        const QImage image = Image(name).convertToFormat(QImage::Format_ARGB32);
        bool opaque = true;
        // Both loops also test `opaque`, so the search ends at the first pixel that lets something
        // through.
        for (int y = 0; y < image.height() && opaque; ++y)
            for (int x = 0; x < image.width() && opaque; ++x)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque);
    }
}

TEST_F(BuiltSkin, HandOnLightsEveryFingerColumnAndNothingElse)
{
    const QImage clear = Image("HAND_CLEAR").convertToFormat(QImage::Format_ARGB32);
    const QImage on = Image("HAND_ON").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(clear.size(), on.size());
    // Counts the changed pixels over the full height for x from x0 up to but not including x1.
    // Neighbouring ranges such as 0-37 and 37-70 therefore share no column.
    auto differs = [&](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < on.height(); ++y)
                count += clear.pixel(x, y) != on.pixel(x, y);
        return count;
    };
    // The finger columns of both finger tables (standard keys and number pad).
    const std::pair<int, int> columns[] = {{0, 37}, {37, 70}, {73, 115}, {115, 160}, {160, 210},
                                           {320, 365}, {365, 410}, {410, 452}, {455, 491}, {488, 525}};
    // Asks for more than 20 changed pixels per column on average, so the first finger, 37 wide,
    // needs over 740. A few stray pixels are not enough to count as a lit finger.
    for (const auto& [x0, x1] : columns)
        EXPECT_GT(differs(x0, x1), (x1 - x0) * 20) << "column " << x0 << "-" << x1;
    // Between the hands and past the little fingers nothing changes.
    EXPECT_EQ(differs(210, 320), 0);
    // When the picture is exactly 525 wide this range is empty and the count is 0.
    EXPECT_EQ(differs(525, on.width()), 0);
}

TEST_F(BuiltSkin, NamesMatchIgnoringCase)
{
    const QImage exam = Image("UR_Exam_BACK");
    // Two null images compare equal, so without this check the comparisons below would pass even
    // if none of the spellings were found.
    ASSERT_FALSE(exam.isNull());
    EXPECT_EQ(Image("ur_exam_back"), exam);
    EXPECT_EQ(Image("UR_EXAM_BACK"), exam);
    EXPECT_EQ(Image("UR_HISTOGRAM"), Image("Ur_histogram"));
    EXPECT_EQ(Image("btn_ur_createlesson_big"), Image("BTN_UR_CreateLesson_big"));
    // Guards against matching by the beginning of a name: the longer name must lead to a picture
    // of its own.
    EXPECT_NE(Image("BTN_UR_CREATELESSON_BIG"), Image("BTN_UR_CREATELESSON"));
}

TEST_F(BuiltSkin, MissingNamesGiveEmptyBitmaps)
{
    // Besides an unknown name, these are an empty one, one with a file extension and one written
    // as a path. A look-up takes the bare name only.
    for (const QString& name : {QStringLiteral("NO_SUCH_BITMAP"), QString(), QStringLiteral("MAIN_BG.png"), QStringLiteral("/MAIN_BG")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(LoadSkinBitmap(m_skin, name).isNull());
        EXPECT_EQ(SkinBitmapWidth(m_skin, name), 0);
        EXPECT_EQ(SkinBitmapHeight(m_skin, name), 0);
    }
}

TEST(SkinLibrary, MissingOrBrokenFilesGiveNoHandleAndEmptyBitmaps)
{
    // The text does not begin with the "qres" magic, so the file exists and can be read but is no
    // resource file.
    TempInstall install({{QStringLiteral("Bitmap/1024_CH.dll"), QByteArray("not a resource file")}});
    EXPECT_EQ(LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/1024_CH.dll"))), 0);
    EXPECT_EQ(LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/missing.dll"))), 0);
    EXPECT_EQ(LoadSkinLibrary(install.Path(QStringLiteral("Bitmap"))), 0);  // a folder
    EXPECT_EQ(LoadSkinLibrary(QString()), 0);
    EXPECT_TRUE(LoadSkinBitmap(0, QStringLiteral("MAIN_BG")).isNull());
    EXPECT_EQ(SkinBitmapWidth(0, QStringLiteral("MAIN_BG")), 0);
    // A handle that no load gave out is treated like 0, both here and in the frees below.
    EXPECT_EQ(SkinBitmapHeight(12345, QStringLiteral("MAIN_BG")), 0);
    FreeSkinLibrary(0);
    FreeSkinLibrary(12345);
}

TEST(SkinLibrary, LoadsAndFreesAreCountedAndBitmapsOutliveTheLibrary)
{
    // A copy in a folder spelled differently from the program's path.
    TempInstall install;
    QFile::copy(BuiltLibrary(), install.Path(QStringLiteral("BITMAP.tmp")));
    QDir().mkpath(install.Path(QStringLiteral("bitmap")));
    QFile::rename(install.Path(QStringLiteral("BITMAP.tmp")), install.Path(QStringLiteral("bitmap/1024_ch.dll")));
    // No separator is added here, so Root() has to end in one.
    const QString path = install.Root() + QStringLiteral("Bitmap\\1024_CH.DLL");

    const SkinHandle first = LoadSkinLibrary(path);
    ASSERT_NE(first, 0);
    // The count of loads goes 1, 2 here, then 1 and 0 with the two frees below. Both loads give
    // the same number, so it matters how often it is freed and not which variable is passed.
    const SkinHandle second = LoadSkinLibrary(path);
    EXPECT_EQ(second, first);
    const QImage tile = LoadSkinBitmap(first, QStringLiteral("MAIN_BG"));
    FreeSkinLibrary(first);
    EXPECT_FALSE(LoadSkinBitmap(first, QStringLiteral("MAIN_BG")).isNull()) << "one load is still held";
    FreeSkinLibrary(second);
    EXPECT_TRUE(LoadSkinBitmap(first, QStringLiteral("MAIN_BG")).isNull()) << "a freed handle finds nothing";
    FreeSkinLibrary(first);  // one free too many changes nothing

    // The bitmap taken while loaded is the caller's own.
    ASSERT_FALSE(tile.isNull());
    EXPECT_GT(tile.width(), 0);
    // Reads the first and the last pixel after the library is gone, so both ends of the image's
    // memory must still be valid.
    EXPECT_EQ(tile.pixel(0, 0), tile.pixel(tile.width() - 1, tile.height() - 1));

    // Loading again after the last free works and finds the same pictures.
    const SkinHandle again = LoadSkinLibrary(path);
    ASSERT_NE(again, 0);
    EXPECT_EQ(LoadSkinBitmap(again, QStringLiteral("main_bg")), tile);
    FreeSkinLibrary(again);
}

TEST(SkinLibrary, DamagedFilesGiveNoHandleOrEmptyBitmapsWithoutReadingPastTheirEnd)
{
    // One good bitmap of one opaque red pixel, one that claims 4 MB of pixels the file ends before.
    const QRgb redPixel = qRgb(255, 0, 0);
    const QByteArray red(reinterpret_cast<const char*>(&redPixel), 4);
    // The length and the 1024 by 1024 size of CUT agree with each other, so only a comparison with
    // the end of the file shows that its pixels are missing.
    const QByteArray library = ResourceFile({{QStringLiteral("GOOD"), PixelsPayload(20, 1, 1, red)},
                                             {QStringLiteral("CUT"), PixelsPayload(16 + 4 * 1024 * 1024, 1024, 1024, {})}});
    QByteArray pointsPast = library;
    // Bytes 8 to 11 of the header hold the tree's offset. The file is 160 bytes long, so the tree
    // now seems to start at 4256.
    qToBigEndian(quint32(library.size() + 4096), pointsPast.data() + 8);  // the tree
    TempInstall install({{QStringLiteral("Bitmap/good.dll"), library},
                         {QStringLiteral("Bitmap/short.dll"), library.left(library.size() / 2)},
                         {QStringLiteral("Bitmap/past.dll"), pointsPast}});

    const SkinHandle skin = LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/good.dll")));
    ASSERT_NE(skin, 0);
    // The damage of one bitmap must not spread: GOOD loads, here by a lower-case name, from the
    // same library in which CUT comes back empty.
    const QImage good = LoadSkinBitmap(skin, QStringLiteral("good"));
    ASSERT_EQ(good.size(), QSize(1, 1));
    EXPECT_EQ(good.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(LoadSkinBitmap(skin, QStringLiteral("CUT")).isNull());
    EXPECT_EQ(SkinBitmapWidth(skin, QStringLiteral("CUT")), 0);
    FreeSkinLibrary(skin);

    // Cut short, or a header pointing past the end: not a library at all.
    EXPECT_EQ(LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/short.dll"))), 0);
    EXPECT_EQ(LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/past.dll"))), 0);
}

TEST(SkinLibrary, DamagedTreesGiveNoHandleWithoutReadingOutsideTheFile)
{
    // One bitmap: the root folder is node 0 and the file node 1, each 22 bytes from the tree.
    const QRgb redPixel = qRgb(255, 0, 0);
    const QByteArray library = ResourceFile(
        {{QStringLiteral("FACE"), PixelsPayload(20, 1, 1, QByteArray(reinterpret_cast<const char*>(&redPixel), 4))}});
    // The positions are read back from the header, so they follow any change in the name or
    // payload. Here the names start at 48, the tree at 62 and the file's node at 84, in 106 bytes.
    const qint64 tree = qFromBigEndian<quint32>(library.constData() + 8);
    const qint64 root = tree;
    const qint64 file = tree + 22;
    const qint64 names = qFromBigEndian<quint32>(library.constData() + 16);
    // One change to a whole library: `value` is written big-endian over `bytes` bytes, 2 or 4, at
    // offset `at` from the start of the file.
    struct Damage {
        const char* name;
        qint64 at;
        quint32 value;
        int bytes;
    };
    // Offsets within a node: the name at 0, the flags at 4, and for a folder the child count at 6
    // and the first child at 10. A file has its payload offset at 10. First child 0 makes the root
    // contain itself, so a reader that simply followed it would never come to an end.
    const Damage damages[] = {
        {"a name far past the end", file, 0x00ffffff, 4},
        {"a name whose length runs past the end", names, 0xffff, 2},
        {"a payload far past the end", file + 10, 0x00ffffff, 4},
        {"a folder of more children than the tree holds", root + 6, 0x00ffffff, 4},
        {"a folder whose children start far past the tree", root + 10, 0x00ffffff, 4},
        {"a folder that is its own child", root + 10, 0, 4},
        {"a compressed payload", file + 4, 1, 2},
        {"an unknown format version", 4, 7, 4},
    };
    TempInstall install({{QStringLiteral("Bitmap/whole.dll"), library}});
    for (size_t i = 0; i < std::size(damages); ++i) {
        const Damage& d = damages[i];
        // Each damage starts from a fresh copy, so a file has exactly one thing wrong. The files
        // are named 1.dll, 2.dll and so on, and the loop below finds them by the same i + 1.
        QByteArray damaged = library;
        if (d.bytes == 4)
            qToBigEndian(d.value, damaged.data() + d.at);
        else
            qToBigEndian(quint16(d.value), damaged.data() + d.at);
        install.Write(QStringLiteral("Bitmap/%1.dll").arg(i + 1), damaged);
    }

    // The undamaged library goes first: if it did not load, the failures below would prove nothing
    // about the damages.
    const SkinHandle whole = LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/whole.dll")));
    ASSERT_NE(whole, 0);
    EXPECT_EQ(SkinBitmapWidth(whole, QStringLiteral("FACE")), 1);
    FreeSkinLibrary(whole);
    for (size_t i = 0; i < std::size(damages); ++i) {
        const SkinHandle skin = LoadSkinLibrary(install.Path(QStringLiteral("Bitmap/%1.dll").arg(i + 1)));
        EXPECT_EQ(skin, 0) << damages[i].name;
        EXPECT_EQ(SkinBitmapWidth(skin, QStringLiteral("FACE")), 0) << damages[i].name;
        FreeSkinLibrary(skin);
    }
}

TEST(SkinLibrary, PagesGoBackOnceLookUpsAreQuietAndComeBackUnchanged)
{
    TempInstall install;
    // A copy has a path of its own in smaps, so mappings of the built library held elsewhere in
    // the process do not add to the figures.
    ASSERT_TRUE(QFile::copy(BuiltLibrary(), install.Path(QStringLiteral("skin.dll"))));
    const QString native = QFileInfo(install.Path(QStringLiteral("skin.dll"))).canonicalFilePath();
    const SkinHandle skin = LoadSkinLibrary(install.Path(QStringLiteral("skin.dll")));
    ASSERT_NE(skin, 0);
    const char* names[] = {"MAIN_BACK", "MAIN_BG", "EN_KEY_BACK_B", "HAND_ON"};
    std::vector<quint64> sums;
    for (const char* name : names)
        sums.push_back(Checksum(LoadSkinBitmap(skin, QString::fromLatin1(name))));
    const QImage kept = LoadSkinBitmap(skin, QStringLiteral("MAIN_BACK"));
    const int touched = ResidentKilobytesOf(native);
    ASSERT_GT(touched, 1024) << "reading the bitmaps maps their pages in";

    // While painting calls go on looking bitmaps up, the pages stay. (The system may take back
    // a few clean pages of its own accord on a busy machine; giving them back drops them all.)
    for (int i = 0; i < 8; ++i) {
        (void)SkinBitmapWidth(skin, QStringLiteral("MAIN_BG"));
        QTest::qWait(200);
    }
    EXPECT_GT(ResidentKilobytesOf(native), touched / 2);

    // Quiet: they go back to the system.
    QElapsedTimer waited;
    waited.start();
    // Polls instead of waiting a fixed time, so the test goes on as soon as the pages are gone and
    // gives up after 10 seconds. It must not look up a bitmap in this loop, since that would end
    // the quiet.
    while (ResidentKilobytesOf(native) > 64 && waited.elapsed() < 10000)
        QTest::qWait(100);
    EXPECT_LE(ResidentKilobytesOf(native), 64);

    // Read again, every pixel is what it was, in new look-ups and in the image kept meanwhile.
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(Checksum(LoadSkinBitmap(skin, QString::fromLatin1(names[i]))), sums[i]) << names[i];
    // `kept` is MAIN_BACK, the first entry of `names`, so its sum is sums[0]. Reordering the names
    // would break this line.
    EXPECT_EQ(Checksum(kept), sums[0]);
    FreeSkinLibrary(skin);
}

TEST(SkinLibrary, ARebuiltFileIsTakenAfreshAndEarlierBitmapsKeepTheirPixels)
{
    // The bytes are copied out of the by-value argument, so the result stays valid after the
    // lambda returns.
    const auto pixel = [](QRgb rgb) { return QByteArray(reinterpret_cast<const char*>(&rgb), 4); };
    TempInstall install;
    const QString path = install.Path(QStringLiteral("Bitmap/skin.dll"));
    // Rebuilt as the skin tool writes it: a work file, then one rename over the old one.
    const auto build = [&](const std::vector<std::pair<QString, QByteArray>>& files) {
        install.Write(QStringLiteral("Bitmap/skin.tmp"), ResourceFile(files));
        // QFile::rename does not replace an existing file, so the old one has to go first. On the
        // first build there is nothing to remove, and the failed call does no harm.
        QFile::remove(path);
        // ASSERT_TRUE returns from the lambda only, so the test itself goes on after a failed
        // rename.
        ASSERT_TRUE(QFile::rename(install.Path(QStringLiteral("Bitmap/skin.tmp")), path));
    };
    build({{QStringLiteral("FACE"), PixelsPayload(20, 1, 1, pixel(qRgb(255, 0, 0)))}});
    const SkinHandle first = LoadSkinLibrary(path);
    ASSERT_NE(first, 0);
    const QImage before = LoadSkinBitmap(first, QStringLiteral("FACE"));
    // This frees the only load before the file is rebuilt, so the next load starts from a count of
    // zero and has to notice the new file.
    FreeSkinLibrary(first);

    // The changed colour of FACE shows that pixels are taken afresh, and the added NEW shows that
    // the list of names is too.
    build({{QStringLiteral("FACE"), PixelsPayload(20, 1, 1, pixel(qRgb(0, 0, 255)))},
           {QStringLiteral("NEW"), PixelsPayload(20, 1, 1, pixel(qRgb(0, 255, 0)))}});
    const SkinHandle again = LoadSkinLibrary(path);
    EXPECT_EQ(again, first) << "the same file keeps its handle";
    EXPECT_EQ(LoadSkinBitmap(again, QStringLiteral("FACE")).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(LoadSkinBitmap(again, QStringLiteral("NEW")).pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(before.pixel(0, 0), qRgb(255, 0, 0)) << "a bitmap handed out earlier shows the old version";
    FreeSkinLibrary(again);
}

TEST(SkinLibrary, APathThatGaveNoLibraryIsNotSearchedAgainAtEveryLoad)
{
    // Windows load the library around every painting call, and paint at every key press.
    TempInstall install({{QStringLiteral("Bitmap/broken.dll"), QByteArray("not a resource file")}});
    // Three ways to fail: a missing file in a folder that exists, a missing folder, and a file
    // that is there but is no library.
    for (const QString& name : {QStringLiteral("Bitmap\\1024_CH.dll"), QStringLiteral("NoFolder\\1024_CH.dll"),
                                QStringLiteral("Bitmap\\broken.dll")}) {
        const QString path = install.Root() + name;
        SCOPED_TRACE(path.toStdString());
        // The first load may search the disk, so it stays outside the count. The 20 loads that
        // follow must be answered from what this one found out.
        EXPECT_EQ(LoadSkinLibrary(path), 0);
        const std::optional<FileSystemCalls> calls = CountFileSystemCalls([&] {
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(LoadSkinLibrary(path), 0);
        });
        // GTEST_SKIP returns from the whole test, so where tracing is not allowed the remaining
        // paths are not tried either.
        if (!calls)
            GTEST_SKIP() << "this system does not let a test trace its own thread";
        EXPECT_EQ(calls->Total(), 0) << calls->opens << " opens, " << calls->listings << " listings, " << calls->stats
                                     << " stats";
    }
}
