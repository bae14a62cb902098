// The printing module: a laid-out document onto a printer's pages through Qt Print Support,
// behind the table in platform/printmodule.h. Loaded by the program at its first print.
#include "platform/printmodule.h"

#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <dlfcn.h>
#include <sys/socket.h>

namespace {

// A print server that takes the connection and never answers (one that hangs, or one behind a
// network that drops its replies) holds each of the toolkit's questions to it for a minute or
// more, and the toolkit asks several before it prints, or writes a PDF: the program would stand
// still. So the server is asked once first, within a short time, through the library the
// toolkit's printing uses, which is looked for already loaded or installed.
namespace cups {
struct Http;
struct Ipp;
using ServerFn = const char* (*)();
using SetServerFn = void (*)(const char*);
using PortFn = int (*)();
using EncryptionFn = int (*)();
using ConnectFn = Http* (*)(const char*, int, void*, int, int, int, int, int*);
using SetTimeoutFn = void (*)(Http*, double, int (*)(Http*, void*), void*);
using NewRequestFn = Ipp* (*)(int);
using DoRequestFn = Ipp* (*)(Http*, Ipp*, const char*);
using DeleteFn = void (*)(Ipp*);
using CloseFn = void (*)(Http*);
using LastErrorFn = int (*)();
constexpr int kGetDefault = 0x4001;  // the server's own operation "CUPS-Get-Default"
constexpr int kFirstError = 0x0400;  // answers from here on are refusals: the client's or the server's errors
} // namespace cups

constexpr int kServerAnswerMilliseconds = 3000;

enum class Server { Answers, Silent };

Server AskPrintServer(QString* serverName)
{
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr)
        return Server::Answers;  // without it the toolkit asks no server either
    const auto fn = [lib](const char* name) { return dlsym(lib, name); };
    const auto server = reinterpret_cast<cups::ServerFn>(fn("cupsServer"));
    const auto setServer = reinterpret_cast<cups::SetServerFn>(fn("cupsSetServer"));
    const auto port = reinterpret_cast<cups::PortFn>(fn("ippPort"));
    const auto encryption = reinterpret_cast<cups::EncryptionFn>(fn("cupsEncryption"));
    const auto connect = reinterpret_cast<cups::ConnectFn>(fn("httpConnect2"));
    const auto setTimeout = reinterpret_cast<cups::SetTimeoutFn>(fn("httpSetTimeout"));
    const auto newRequest = reinterpret_cast<cups::NewRequestFn>(fn("ippNewRequest"));
    const auto doRequest = reinterpret_cast<cups::DoRequestFn>(fn("cupsDoRequest"));
    const auto deleteIpp = reinterpret_cast<cups::DeleteFn>(fn("ippDelete"));
    const auto close = reinterpret_cast<cups::CloseFn>(fn("httpClose"));
    if (!server || !setServer || !port || !encryption || !connect || !setTimeout || !newRequest || !doRequest
        || !deleteIpp || !close)
        return Server::Answers;
    // The server is read afresh, from the environment and the user's and system's settings, as
    // the toolkit's next question will read it.
    setServer(nullptr);
    const char* name = server();
    *serverName = QString::fromLocal8Bit(name);
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    if (cups::Http* http = connect(name, port(), nullptr, AF_UNSPEC, encryption(), 1, kServerAnswerMilliseconds, nullptr)) {
        // No call-back: a wait past the time ends the request.
        setTimeout(http, kServerAnswerMilliseconds / 1000.0, nullptr, nullptr);
        if (cups::Ipp* response = doRequest(http, newRequest(cups::kGetDefault), "/")) {
            deleteIpp(response);
            answered = true;
        }
        close(http);
    }
    setServer(nullptr);
    // A server refused or not there fails at once, and the toolkit finds no printer as quickly;
    // only a wait that ran out is silence.
    return answered || clock.elapsed() < kServerAnswerMilliseconds - 100 ? Server::Answers : Server::Silent;
}

bool Render(QPrinter& printer, QTextDocument& document)
{
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// Whether the print server took the job. The toolkit hands the pages to the server as the
// printing ends and drops its answer, so a printer that refuses jobs (stopped, or set to reject
// them) would pass for printed: the server's last answer on this thread is that job's.
bool ServerTookTheJob()
{
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (lib == nullptr)
        return true;  // not loaded: the toolkit printed through no print server
    const auto lastError = reinterpret_cast<cups::LastErrorFn>(dlsym(lib, "cupsLastError"));
    const bool took = lastError == nullptr || lastError() < cups::kFirstError;
    dlclose(lib);
    return took;
}

PrintModuleEntries::Outcome PrintOnDefaultPrinter(QTextDocument& document, const QString& docName, QString* printerName)
{
    if (AskPrintServer(printerName) == Server::Silent)
        return PrintModuleEntries::Outcome::NoAnswer;
    printerName->clear();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintModuleEntries::Outcome::NoPrinter;
    *printerName = info.printerName();
    QPrinter printer(info, QPrinter::HighResolution);
    // The toolkit keeps its own paper (A4, or Letter by the locale) for any printer that has
    // it too: the pages are laid out on the paper the printer is set up for, or a Letter printer
    // would get A4 pages and lose their last lines at its foot.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        printer.setPageSize(paper);
    printer.setDocName(docName);
    return Render(printer, document) && ServerTookTheJob() ? PrintModuleEntries::Outcome::Printed
                                                           : PrintModuleEntries::Outcome::Failed;
}

bool PrintToPdf(QTextDocument& document, const QString& docName, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(docName);
    printer.setCreator(QStringLiteral("Quillora"));
    return Render(printer, document);
}  // the printer closes the file here

constexpr PrintModuleEntries kEntries{PrintOnDefaultPrinter, PrintToPdf};

} // namespace

extern "C" Q_DECL_EXPORT const void* QUILLORA_PRINT_MODULE_ENTRY()
{
    return &kEntries;
}
