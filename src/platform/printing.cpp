#include "printing.h"

#include "fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

QString& TestPrinterFile()
{
    static QString path;
    return path;
}

// Lays the text out on the printer's pages. Without a page size of its own the document is
// paginated by the printer, within its default margins, with page numbers.
bool RenderText(QPrinter& printer, const QString& strText)
{
    QString text = strText;
    text.remove(QLatin1Char('\r'));
    QTextDocument document;
    document.setDefaultFont(MakeFont(QStringLiteral("Arial"), 12));
    document.setPlainText(text);
    // A little air after each paragraph, so a reader's eye finds the next one on paper.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(6);
    all.mergeBlockFormat(paragraph);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// A file name that cannot reach outside the folder it is put in.
QString SafeFileName(const QString& strDocName)
{
    QString name = strDocName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Quillora text");
    return name;
}

} // namespace

void SetTestPrinterFile(const QString& strPdfPath) { TestPrinterFile() = strPdfPath; }

PrintResult PrintTextToPdf(const QString& strDocName, const QString& strText, const QString& strPdfPath)
{
    PrintResult result;
    const QString work = strPdfPath + QStringLiteral(".tmp");
    {
        // Opening the work file first tells a folder that cannot be written to apart from a
        // layout that failed, and keeps the printer from writing where nobody looks.
        QFile probe(work);
        if (!probe.open(QIODevice::WriteOnly)) {
            result.strError = probe.errorString() + QStringLiteral(": ") + work;
            return result;
        }
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(work);
        printer.setDocName(strDocName);
        printer.setCreator(QStringLiteral("Quillora"));
        if (!RenderText(printer, strText)) {
            QFile::remove(work);
            result.strError = QStringLiteral("the pages could not be written");
            return result;
        }
    }  // the printer closes the file here
    if (QFileInfo(work).size() == 0 ||
        std::rename(QFile::encodeName(work).constData(), QFile::encodeName(strPdfPath).constData()) != 0) {
        QFile::remove(work);
        result.strError = QStringLiteral("the file could not be written: ") + strPdfPath;
        return result;
    }
    result.kind = PrintResult::SavedAsPdf;
    result.strPdfPath = strPdfPath;
    return result;
}

PrintResult PrintText(const QString& strDocName, const QString& strText)
{
    if (!TestPrinterFile().isEmpty()) {
        PrintResult result = PrintTextToPdf(strDocName, strText, TestPrinterFile());
        if (result.kind == PrintResult::SavedAsPdf)
            result.kind = PrintResult::Printed;
        return result;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QString path = QDir(QDir::homePath()).filePath(SafeFileName(strDocName) + QStringLiteral(".pdf"));
        return PrintTextToPdf(strDocName, strText, path);
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(strDocName);
    PrintResult result;
    if (!RenderText(printer, strText)) {
        result.strError = QStringLiteral("the printer ") + info.printerName() + QStringLiteral(" reported an error");
        return result;
    }
    result.kind = PrintResult::Printed;
    return result;
}
