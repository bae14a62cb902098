// The printing module: a laid-out document onto a printer's pages through Qt Print Support,
// behind the table in platform/printmodule.h. Loaded by the program at its first print.
#include "platform/printmodule.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

bool Render(QPrinter& printer, QTextDocument& document)
{
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

PrintModuleEntries::Outcome PrintOnDefaultPrinter(QTextDocument& document, const QString& docName, QString* printerName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintModuleEntries::Outcome::NoPrinter;
    *printerName = info.printerName();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(docName);
    return Render(printer, document) ? PrintModuleEntries::Outcome::Printed : PrintModuleEntries::Outcome::Failed;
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
