#pragma once
// Printing's side that needs Qt Print Support, kept in a module of its own (modules.h): nothing
// prints at start. The program lays the text out in a document; the module puts the document on
// a printer's pages or into a PDF file. The program and the module are built from this together.
#include "modules.h"

#include <QString>

class QTextDocument;

struct PrintModuleEntries {
    enum class Outcome { NoPrinter, Printed, Failed, NoAnswer };

    // Prints the document on the default printer, paginated by the printer within its default
    // margins; the printer's name goes to *printerName. NoPrinter where none is set up; Failed
    // where the pages could not be made or the print server refused the job; NoAnswer,
    // with the print server's name in *printerName, where a print server takes the connection but
    // does not answer within moments (nothing is printed then, nor can a PDF be written).
    Outcome (*PrintOnDefaultPrinter)(QTextDocument& document, const QString& docName, QString* printerName);
    // The same pages written to a PDF file at `file` (written in place: the caller gives a work
    // file). False when the pages could not be written.
    bool (*PrintToPdf)(QTextDocument& document, const QString& docName, const QString& file);
};

// The function the module exports; its number is the table's version.
#define QUILLORA_PRINT_MODULE_ENTRY QuilloraPrintEntries2
inline constexpr ModuleName kPrintModule{"libquillora_print.so", QT_STRINGIFY(QUILLORA_PRINT_MODULE_ENTRY), "printing"};

// The loaded module's entries; null without it (logged once), the reason in *error.
inline const PrintModuleEntries* PrintModule(QString* error = nullptr)
{
    return static_cast<const PrintModuleEntries*>(LoadModule(kPrintModule, error));
}
