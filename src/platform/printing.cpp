#include "printing.h"

#include "files.h"
#include "fonts.h"
#include "paths.h"
#include "printmodule.h"

#include <QDir>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString& TestPrinterFile()
{
    static QString path;
    return path;
}

// Lays the text out for the pages. Without a page size of its own the document is paginated by
// the printer it goes to, within its default margins, with page numbers.
void LayOutText(QTextDocument& document, const QString& strText)
{
    QString text = strText;
    text.remove(QLatin1Char('\r'));
    document.setDefaultFont(MakeFont(QStringLiteral("Arial"), 12));
    document.setPlainText(text);
    // A little air after each paragraph, so a reader's eye finds the next one on paper.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(6);
    all.mergeBlockFormat(paragraph);
}

// Without the printing module nothing can be printed; the user is told why.
PrintResult NoPrinting(const QString& strReason)
{
    PrintResult result;
    result.strError = QStringLiteral("printing is not available (") + strReason + QLatin1Char(')');
    return result;
}

// The longest name a folder entry may have, in bytes of the file system's encoding.
constexpr qsizetype kNameMax = NAME_MAX;
// What a PDF name adds to the text's: " (99)" for a taken name, ".pdf", and the work file's
// ".99.tmp" (OpenNewWorkFile), so the work file's name fits wherever the PDF's does.
constexpr qsizetype kNameAdded = 5 + 4 + 7;

// A file name that cannot reach outside the folder it is put in, and short enough for it: a
// text's own name may take all the bytes a name has, and the PDF's adds to it.
QString SafeFileName(const QString& strDocName)
{
    QString name = strDocName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name = name.trimmed();
    while (QFile::encodeName(name).size() > kNameMax - kNameAdded)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Quillora text");
    return name;
}

// Whether the file is pages this program wrote before, which a text printed again replaces. The
// printer puts the document's information, the creator among it, at the head of the file, as
// text or as UTF-16.
bool EarlierPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    static const QByteArray utf16 = [] {
        QByteArray bytes("/Creator (\xFE\xFF");
        for (const char c : QByteArrayLiteral("Quillora"))
            bytes.append('\0').append(c);
        return bytes.append(')');
    }();
    return head.startsWith("%PDF-") && (head.contains("/Creator (Quillora)") || head.contains(utf16));
}

// Whether the name is free for the pages: nothing has it (a link that leads nowhere counts), or
// a plain file of pages printed before. A link is the learner's wherever it leads, and opening a
// pipe to look into it would wait for a writer. A folder that cannot be looked into takes the
// first name, and writing there tells why it failed.
bool NameFree(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return true;
    return S_ISREG(info.st_mode) && EarlierPages(path);
}

// Whether the printer wrote the whole PDF. It does not tell of a write that failed (a full
// disk): such a file lacks its end, or the cross-reference table its end points to is not where
// the printer counted it, the bytes before having been lost.
bool WholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kTail = 64;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - kTail)))
        return false;
    const QByteArray tail = file.read(kTail).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 xref = tail.mid(at + 9, tail.size() - 5 - at - 9).trimmed().toLongLong(&ok);
    return ok && xref >= 0 && xref < size && file.seek(xref) && file.read(4) == "xref";
}

// The pages into a PDF file, through a work file renamed over the real one.
PrintResult WritePdf(const PrintModuleEntries& printing, QTextDocument& document, const QString& strDocName,
                     const QString& strPdfPath)
{
    PrintResult result;
    QString work;
    {
        // Making the work file first tells a folder that cannot be written to apart from a
        // layout that failed, and keeps the printer from writing where nobody looks. It is made
        // new: whatever is at a work name (the learner's file, a link) stays untouched.
        QByteArray native;
        const int fd = OpenNewWorkFile(QFile::encodeName(strPdfPath), &native);
        work = QFile::decodeName(native);
        if (fd < 0) {
            // Named as the learner would look for it: the work file's name is never seen.
            result.strError = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + strPdfPath;
            return result;
        }
        ::close(fd);
    }
    if (!printing.PrintToPdf(document, strDocName, work)) {
        QFile::remove(work);
        result.strError = QStringLiteral("the pages could not be written");
        return result;
    }
    if (!WholePdf(work) ||
        std::rename(QFile::encodeName(work).constData(), QFile::encodeName(strPdfPath).constData()) != 0) {
        QFile::remove(work);
        result.strError = QStringLiteral("the file could not be written: ") + strPdfPath;
        return result;
    }
    result.kind = PrintResult::SavedAsPdf;
    result.strPdfPath = strPdfPath;
    return result;
}

} // namespace

QString PdfPathFor(const QString& strFolder, const QString& strDocName)
{
    const QString name = SafeFileName(strDocName);
    const QDir folder(strFolder);
    for (int n = 1; n <= 99; ++n) {
        const QString path =
            folder.filePath(name + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".pdf"));
        if (NameFree(path))
            return path;
    }
    return {};
}

void SetTestPrinterFile(const QString& strPdfPath) { TestPrinterFile() = strPdfPath; }

PrintResult PrintTextToPdf(const QString& strDocName, const QString& strText, const QString& strPdfPath)
{
    QString reason;
    const PrintModuleEntries* printing = PrintModule(&reason);
    if (printing == nullptr)
        return NoPrinting(reason);
    QTextDocument document;
    LayOutText(document, strText);
    return WritePdf(*printing, document, strDocName, strPdfPath);
}

PrintResult PrintText(const QString& strDocName, const QString& strText)
{
    QString reason;
    const PrintModuleEntries* printing = PrintModule(&reason);
    if (printing == nullptr)
        return NoPrinting(reason);
    QTextDocument document;
    LayOutText(document, strText);
    if (!TestPrinterFile().isEmpty()) {
        PrintResult result = WritePdf(*printing, document, strDocName, TestPrinterFile());
        if (result.kind == PrintResult::SavedAsPdf)
            result.kind = PrintResult::Printed;
        return result;
    }
    QString printer;
    switch (printing->PrintOnDefaultPrinter(document, strDocName, &printer)) {
    case PrintModuleEntries::Outcome::NoPrinter: {
        const QString home = HomeFolder();
        const QString path = PdfPathFor(home, strDocName);
        if (path.isEmpty()) {
            PrintResult result;
            result.strError = QStringLiteral("every name for its PDF file is taken in ") + home;
            return result;
        }
        return WritePdf(*printing, document, strDocName, path);
    }
    case PrintModuleEntries::Outcome::Printed: {
        PrintResult result;
        result.kind = PrintResult::Printed;
        return result;
    }
    case PrintModuleEntries::Outcome::NoAnswer: {
        PrintResult result;
        result.strError = QStringLiteral("the print server ") + printer + QStringLiteral(" does not answer");
        return result;
    }
    case PrintModuleEntries::Outcome::Failed:
        break;
    }
    PrintResult result;
    result.strError = QStringLiteral("the printer ") + printer + QStringLiteral(" reported an error");
    return result;
}
