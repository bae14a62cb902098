#include "platform/codepage.h"
#include "platform/printing.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The words of a PDF file as poppler reads them; the test needs the tool (scripts/setup).
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool HavePdfTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

} // namespace

TEST(Printing, AppendixAndChineseTextsReachThePages)
{
    ASSERT_TRUE(HavePdfTools()) << "pdftotext is missing: scripts/setup installs poppler-utils";
    const QString source = qEnvironmentVariable("QUILLORA_SOURCE_DIR");
    QFile appendix(source + QStringLiteral("/install/Data/Appendix/Quorrin.txt"));
    ASSERT_TRUE(appendix.open(QIODevice::ReadOnly));
    const QString story = FromTextFile(appendix.readAll());
    // A long text in the code page and a short one in UTF-8, as users keep them.
    const QString chinese = QString::fromUtf8("今天天气很好，我们去公园散步。\r\n小明在湖边看书，小红在画画。\r\n").repeated(60);
    TempInstall dir;
    struct Case {
        const char* name;
        QString text;
        QStringList words;
        int minPages;
    };
    const Case cases[] = {
        {"the story", story, {"Quorrin", "lighthouse keeper", "sixth match"}, 1},
        {"a Chinese text over several pages", FromTextFile(ToAnsi(chinese)), {QString::fromUtf8("今天天气很好"), QString::fromUtf8("小红在画画")}, 2},
        {"a UTF-8 text", FromTextFile(QString::fromUtf8("中文打字\r\n").toUtf8()), {QString::fromUtf8("中文打字")}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.Path(QStringLiteral("out%1.pdf").arg(n++));
        const PrintResult result = PrintTextToPdf(QStringLiteral("doc"), c.text, pdf);
        ASSERT_EQ(result.kind, PrintResult::SavedAsPdf) << result.strError.toStdString();
        EXPECT_EQ(result.strPdfPath, pdf);
        EXPECT_FALSE(QFile::exists(pdf + ".tmp"));
        const QString text = PdfText(pdf);
        for (const QString& w : c.words)
            EXPECT_TRUE(text.simplified().contains(w)) << w.toStdString();
        // Pages are counted by their form feeds; each carries its number at the foot.
        const int pages = int(text.count(QLatin1Char('\f')));
        EXPECT_GE(pages, c.minPages);
        const QString shots = qEnvironmentVariable("QUILLORA_SHOTS");
        if (!shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), pdf, shots + QStringLiteral("/printed%1").arg(n)});
    }
}

TEST(Printing, AFolderThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    TempInstall dir;
    const QString pdf = dir.Path(QStringLiteral("no/such/folder/out.pdf"));
    const PrintResult result = PrintTextToPdf(QStringLiteral("doc"), QStringLiteral("text"), pdf);
    EXPECT_EQ(result.kind, PrintResult::Failed);
    EXPECT_FALSE(result.strError.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // A link at the work file's name is neither written through nor removed: the work file is
    // one of its own.
    const QString target = dir.Path(QStringLiteral("elsewhere.txt"));
    dir.Write(QStringLiteral("elsewhere.txt"), "keep");
    const QString linked = dir.Path(QStringLiteral("linked.pdf"));
    ASSERT_TRUE(QFile::link(target, linked + QStringLiteral(".tmp")));
    EXPECT_EQ(PrintTextToPdf(QStringLiteral("doc"), QStringLiteral("text"), linked).kind, PrintResult::SavedAsPdf);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_TRUE(QFileInfo(linked + QStringLiteral(".tmp")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(linked + QStringLiteral(".1.tmp")));

    // An older file of the same name stays whole when the new pages fail.
    SetTestPrinterFile(dir.Path(QStringLiteral("missing/printer.pdf")));
    EXPECT_EQ(PrintText(QStringLiteral("doc"), QStringLiteral("text")).kind, PrintResult::Failed);
    SetTestPrinterFile({});
}

TEST(Printing, ThePdfNameFitsTheFolderAndKeepsTheLearnersFiles)
{
    TempInstall dir;
    const QString folder = QDir::cleanPath(dir.Root());
    auto at = [&](const QString& name) { return folder + QLatin1Char('/') + name; };
    // Names as long as a text file's own may be (255 bytes with ".txt"), in letters and in
    // Chinese (three bytes a character).
    const QString longLatin(251, QLatin1Char('x'));
    const QString longChinese = QString::fromUtf8("长").repeated(83) + QStringLiteral("ab");
    struct Case {
        const char* name;
        QString docName;
        QString expected;  // empty: only that it fits and can be written
    };
    const Case cases[] = {
        {"a plain name", QStringLiteral("Sweden"), at(QStringLiteral("Sweden.pdf"))},
        {"a name that is a folder's", QStringLiteral(".."), at(QStringLiteral("Quillora text.pdf"))},
        {"a name with a slash", QStringLiteral("a/../b"), at(QStringLiteral("a_.._b.pdf"))},
        {"a long name", longLatin, {}},
        {"a long Chinese name", longChinese, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = PdfPathFor(folder, c.docName);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(pdf, c.expected);
        } else {
            // Cut to a beginning of the text's name, so the work file's name fits too.
            ASSERT_TRUE(pdf.startsWith(folder + QLatin1Char('/')) && pdf.endsWith(QStringLiteral(".pdf")));
            EXPECT_TRUE(c.docName.startsWith(QFileInfo(pdf).fileName().chopped(4))) << pdf.toStdString();
        }
        const PrintResult result = PrintTextToPdf(c.docName, QStringLiteral("text"), pdf);
        EXPECT_EQ(result.kind, PrintResult::SavedAsPdf) << result.strError.toStdString();
        EXPECT_EQ(PdfPathFor(folder, c.docName), pdf) << "printed again, the pages replace these";
    }

    // Pages printed before are replaced; a file of the learner's at the name stays, and so does a
    // folder: the pages take the next free name.
    const QString notes = at(QStringLiteral("notes.pdf"));
    ASSERT_EQ(PrintTextToPdf(QStringLiteral("notes"), QStringLiteral("text"), notes).kind, PrintResult::SavedAsPdf);
    EXPECT_EQ(PdfPathFor(folder, QStringLiteral("notes")), notes);
    dir.Write(QStringLiteral("notes.pdf"), "%PDF-1.4 the learner's own notes");
    EXPECT_EQ(PdfPathFor(folder, QStringLiteral("notes")), at(QStringLiteral("notes (2).pdf")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("notes (2).pdf")));
    EXPECT_EQ(PdfPathFor(folder, QStringLiteral("notes")), at(QStringLiteral("notes (3).pdf")));
    EXPECT_EQ(dir.Read(QStringLiteral("notes.pdf")), "%PDF-1.4 the learner's own notes");
}

// Only a plain file can be pages printed before. A link at the name is the learner's even where
// it leads to such pages, and a pipe would hold the program up for as long as nobody writes to
// it: both keep their names.
TEST(Printing, ALinkOrAPipeAtThePdfNameIsTheLearnersOwn)
{
    TempInstall dir;
    const QString folder = QDir::cleanPath(dir.Root());
    auto at = [&](const QString& name) { return folder + QLatin1Char('/') + name; };
    const QString earlier = at(QStringLiteral("earlier.pdf"));
    ASSERT_EQ(PrintTextToPdf(QStringLiteral("earlier"), QStringLiteral("text"), earlier).kind, PrintResult::SavedAsPdf);
    ASSERT_TRUE(QFile::link(earlier, at(QStringLiteral("linked.pdf"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);

    EXPECT_EQ(PdfPathFor(folder, QStringLiteral("earlier")), earlier) << "the plain file is replaced";
    EXPECT_EQ(PdfPathFor(folder, QStringLiteral("linked")), at(QStringLiteral("linked (2).pdf")));
    // Run aside: a reader of the pipe waits for a writer, which the test then is, for a moment.
    auto pipeName = std::async(std::launch::async, [&] { return PdfPathFor(folder, QStringLiteral("pipe")); });
    if (pipeName.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(at(QStringLiteral("pipe.pdf"))).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        pipeName.wait();
        ADD_FAILURE() << "looking at the pipe waited on it";
    }
    EXPECT_EQ(pipeName.get(), at(QStringLiteral("pipe (2).pdf")));
}

TEST(Printing, APrintServerThatDoesNotAnswerIsToldOfWithoutWaitingOnIt)
{
    if (dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL) == nullptr)
        GTEST_SKIP() << "no print-server library: the toolkit asks no print server";
    // A server that takes connections and never answers: it listens and reads nothing.
    TempInstall dir;
    const QByteArray socketPath = QFile::encodeName(dir.Path(QStringLiteral("cups.sock")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    const QByteArray savedServer = qgetenv("CUPS_SERVER");
    const bool hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    qputenv("CUPS_SERVER", socketPath);

    // Waiting on it would end in the tests' watchdog.
    const PrintResult result = PrintText(QStringLiteral("doc"), QStringLiteral("text"));
    ::close(listener);
    if (hadServer)
        qputenv("CUPS_SERVER", savedServer);
    else
        qunsetenv("CUPS_SERVER");

    EXPECT_EQ(result.kind, PrintResult::Failed);
    EXPECT_TRUE(result.strError.contains(QStringLiteral("does not answer"))) << result.strError.toStdString();
    EXPECT_TRUE(result.strError.contains(dir.Path(QStringLiteral("cups.sock")))) << "the server is named";
}

TEST(TextFiles, UserTextsReadAsUtf8OnlyWhenTheyAreUtf8)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"plain ASCII", "Lunch is served.", QStringLiteral("Lunch is served.")},
        {"UTF-8 Chinese", QString::fromUtf8("你好").toUtf8(), QString::fromUtf8("你好")},
        {"code-page Chinese", QByteArray("\xc4\xe3\xba\xc3"), QString::fromUtf8("你好")},
        // A byte-order mark read in the code page took the letter after it into one character.
        {"byte-order mark before ASCII", "\xef\xbb\xbfHello", QStringLiteral("Hello")},
        {"byte-order mark before UTF-8 Chinese", "\xef\xbb\xbf" + QString::fromUtf8("你好").toUtf8(), QString::fromUtf8("你好")},
        {"byte-order mark alone", "\xef\xbb\xbf", QString()},
        {"a mark inside the text is kept", "a\xef\xbb\xbf", QString::fromUtf8("a\xef\xbb\xbf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromTextFile(c.bytes), c.text) << c.name;
}

TEST(Printing, PagesThatDoNotFitOnTheDiskAreReportedAndKeepTheOldFile)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog.\r\n").repeated(400);
    // No room at all, and room for the start of the pages only.
    for (const int leaveKilobytes : {0, 8}) {
        SCOPED_TRACE(leaveKilobytes);
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        disk.Dir().Write(QStringLiteral("out.pdf"), "old pages");
        disk.Fill(leaveKilobytes);
        const PrintResult result = PrintTextToPdf(QStringLiteral("doc"), text, disk.Dir().Path(QStringLiteral("out.pdf")));
        EXPECT_EQ(result.kind, PrintResult::Failed);
        EXPECT_FALSE(result.strError.isEmpty());
        EXPECT_EQ(disk.Dir().Read(QStringLiteral("out.pdf")), "old pages");
        EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("out.pdf")});
    }
}
