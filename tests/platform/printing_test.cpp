#include "platform/codepage.h"
#include "platform/printing.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <vector>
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

// The first page's size as poppler tells it: "595 x 842 pts (A4)".
QString PdfPageSize(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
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
    EXPECT_TRUE(result.strError.endsWith(QStringLiteral(": ") + pdf)) << "the file the learner looks for is named, not its work file: "
                                                                       << result.strError.toStdString();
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

namespace {

// A print server on a local socket with one printer, "paper", the default, that takes jobs or
// refuses them (not accepting jobs) as the test says, and keeps the pages it was handed. It
// speaks just enough of the print protocol for the toolkit to find the printer, read its
// description and hand it the pages. The printer takes A4 and Letter and is set up for Letter,
// which is not the toolkit's own paper here.
class FakePrintServer {
public:
    FakePrintServer(const QString& socketPath, bool takesJobs) : m_takesJobs(takesJobs)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
        m_listening = m_listener >= 0 && ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_listener, 16) == 0;
        if (m_listening)
            m_accepting = std::thread([this] { Accept(); });
    }
    ~FakePrintServer()
    {
        // The print library keeps its connections open for the next question: they are ended
        // here.
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_accepting.joinable())
            m_accepting.join();
        ::close(m_listener);
        for (const int fd : m_fds)
            ::shutdown(fd, SHUT_RDWR);
        for (std::thread& t : m_connections)
            t.join();
        for (const int fd : m_fds)
            ::close(fd);
    }
    bool Listening() const { return m_listening; }
    int Jobs() const { return m_jobs; }  // jobs asked for
    QByteArray Pages() const  // the documents handed over, one after the other
    {
        const std::lock_guard<std::mutex> hold(m_pagesLock);
        return m_pages;
    }

private:
    void Accept()
    {
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            m_fds.push_back(fd);
            m_connections.emplace_back([this, fd] { Serve(fd); });
        }
    }
    static QByteArray Attribute(char tag, const QByteArray& name, const QByteArray& value)
    {
        QByteArray a(1, tag);
        a.append(char(name.size() >> 8)).append(char(name.size())).append(name);
        return a.append(char(value.size() >> 8)).append(char(value.size())).append(value);
    }
    static QByteArray Integer(quint32 n)
    {
        return QByteArray{} + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n);
    }
    // What follows a request's attributes: the document it hands over, if any.
    static QByteArray DocumentOf(const QByteArray& request)
    {
        qsizetype at = 8;
        auto length = [&](qsizetype i) { return i + 1 < request.size() ? (uchar(request[i]) << 8) | uchar(request[i + 1]) : -1; };
        while (at < request.size()) {
            const uchar tag = uchar(request[at++]);
            if (tag == 0x03)
                return request.mid(at);
            if (tag < 0x10)
                continue;  // the start of another group
            const int name = length(at);
            if (name < 0)
                break;
            const int value = length(at + 2 + name);
            if (value < 0)
                break;
            at += 2 + name + 2 + value;
        }
        return {};
    }
    QByteArray Answer(const QByteArray& request)
    {
        const int operation = (uchar(request[2]) << 8) | uchar(request[3]);
        const bool job = operation == 0x0002 || operation == 0x0005 || operation == 0x0006;  // Print-Job, Create-Job, Send-Document
        if (operation == 0x0005)
            ++m_jobs;
        if (m_takesJobs && (operation == 0x0002 || operation == 0x0006)) {
            const std::lock_guard<std::mutex> hold(m_pagesLock);
            m_pages += DocumentOf(request);
        }
        const quint16 status = job && !m_takesJobs ? 0x0506 : 0;  // server-error-not-accepting-jobs
        QByteArray a = QByteArray("\x02\x00", 2) + char(status >> 8) + char(status) + request.mid(4, 4) + '\x01';
        a += Attribute('\x47', "attributes-charset", "utf-8") + Attribute('\x48', "attributes-natural-language", "en");
        if (job && m_takesJobs) {
            a += '\x02' + Attribute('\x21', "job-id", Integer(7)) + Attribute('\x23', "job-state", Integer(3));
        } else if (!job) {
            a += '\x04' + Attribute('\x42', "printer-name", "paper")
                + Attribute('\x45', "printer-uri-supported", "ipp://localhost/printers/paper")
                + Attribute('\x21', "printer-type", Integer(0x2000C)) + Attribute('\x23', "printer-state", Integer(3))
                + Attribute('\x22', "printer-is-accepting-jobs", QByteArray(1, m_takesJobs ? '\x01' : '\x00'))
                + Attribute('\x44', "printer-state-reasons", "none");
        }
        return a + '\x03';
    }
    static QByteArray Description()
    {
        return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PAPER.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Paper)\"\n"
               "*ModelName: \"Paper\"\n*ShortNickName: \"Paper\"\n*NickName: \"Paper\"\n*PSVersion: \"(3010.000) 0\"\n"
               "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
               "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Letter\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
               "*DefaultImageableArea: Letter\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
               "*ImageableArea Letter/Letter: \"18 18 594 774\"\n*DefaultPaperDimension: Letter\n"
               "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n";
    }
    void Serve(int fd)
    {
        QByteArray in;
        auto fill = [&] {
            char buffer[65536];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                in.append(buffer, n);
            return n > 0;
        };
        auto line = [&](QByteArray* out) {
            qsizetype end;
            while ((end = in.indexOf("\r\n")) < 0)
                if (!fill())
                    return false;
            *out = in.left(end);
            in.remove(0, end + 2);
            return true;
        };
        auto take = [&](qsizetype n, QByteArray* out) {
            while (in.size() < n)
                if (!fill())
                    return false;
            *out += in.left(n);
            in.remove(0, n);
            return true;
        };
        QByteArray start;
        while (line(&start)) {
            qsizetype length = 0;
            bool chunked = false;
            for (QByteArray header; line(&header) && !header.isEmpty();) {
                const QByteArray lower = header.toLower();
                if (lower.startsWith("content-length:"))
                    length = lower.mid(15).trimmed().toLongLong();
                chunked = chunked || (lower.startsWith("transfer-encoding:") && lower.contains("chunked"));
            }
            QByteArray body;
            bool whole = true;
            if (chunked) {
                for (QByteArray size; (whole = line(&size));) {
                    const qsizetype n = size.split(';').first().trimmed().toLongLong(nullptr, 16);
                    QByteArray crlf;
                    if (n == 0) {
                        whole = line(&crlf);
                        break;
                    }
                    if (!(whole = take(n, &body) && line(&crlf)))
                        break;
                }
            } else {
                whole = take(length, &body);
            }
            if (!whole)
                break;
            QByteArray content, type = "application/ipp";
            if (start.startsWith("GET ") && start.contains(".ppd")) {
                content = Description();
                type = "application/vnd.cups-ppd";
            } else if (start.startsWith("POST ") && body.size() >= 8) {
                content = Answer(body);
            }
            const QByteArray reply = (content.isEmpty() ? QByteArray("HTTP/1.1 404 Not Found\r\n")
                                                        : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: ") + type + "\r\n")
                + "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
            if (::write(fd, reply.constData(), size_t(reply.size())) != reply.size())
                break;
        }
    }

    bool m_takesJobs;
    int m_listener = -1;
    bool m_listening = false;
    std::atomic<int> m_jobs{0};
    mutable std::mutex m_pagesLock;
    QByteArray m_pages;
    std::thread m_accepting;
    std::vector<int> m_fds;
    std::vector<std::thread> m_connections;
};

} // namespace

// The default printer takes the pages, or refuses them: a refusal is no print, and says so.
TEST(Printing, APrinterThatRefusesTheJobIsToldOf)
{
    if (dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL) == nullptr)
        GTEST_SKIP() << "no print-server library: the toolkit prints through no print server";
    const QByteArray savedServer = qgetenv("CUPS_SERVER");
    const bool hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    for (const bool takesJobs : {true, false}) {
        SCOPED_TRACE(takesJobs ? "a printer that takes jobs" : "a printer that refuses jobs");
        TempInstall dir;
        const QString socket = dir.Path(QStringLiteral("cups.sock"));
        FakePrintServer server(socket, takesJobs);
        ASSERT_TRUE(server.Listening());
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        const PrintResult result = PrintText(QStringLiteral("Sweden"), QStringLiteral("Stockholm is built on islands."));
        EXPECT_EQ(server.Jobs(), 1) << "the pages went to the printer";
        if (takesJobs) {
            EXPECT_EQ(result.kind, PrintResult::Printed) << result.strError.toStdString();
            // The pages the printer got: the text, on the paper the printer is set up for.
            ASSERT_TRUE(HavePdfTools()) << "pdftotext is missing: scripts/setup installs poppler-utils";
            const QString pages = dir.Path(QStringLiteral("job.pdf"));
            dir.Write(QStringLiteral("job.pdf"), server.Pages());
            EXPECT_TRUE(PdfText(pages).contains(QStringLiteral("Stockholm is built on islands.")));
            EXPECT_EQ(PdfPageSize(pages).toStdString(), "612 x 792 pts (letter)");
        } else {
            EXPECT_EQ(result.kind, PrintResult::Failed);
            EXPECT_EQ(result.strError.toStdString(), "the printer paper reported an error");
        }
        EXPECT_TRUE(result.strPdfPath.isEmpty()) << "a printer is set up: no PDF";
    }
    if (hadServer)
        qputenv("CUPS_SERVER", savedServer);
    else
        qunsetenv("CUPS_SERVER");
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
