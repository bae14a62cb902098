#pragma once
// Printing a plain text on paper, with no print dialog: one paragraph per line, wrapped within
// the page margins, Chinese in a Chinese face, the page number at the foot of every page. The
// text goes to the default printer; where no printer is set up it is written to a PDF file in
// the home folder, named after the document, so the user can print it later.
#include <QString>

struct PrintResult {
    enum Kind { Printed, SavedAsPdf, Failed };
    Kind kind = Failed;
    QString strPdfPath;  // SavedAsPdf: where the file went
    QString strError;    // Failed: what went wrong, for the user
};

// strDocName names the print job and the PDF file ("Sweden" gives "Sweden.pdf").
PrintResult PrintText(const QString& strDocName, const QString& strText);

// Where the pages go in a folder when no printer is set up: the document's name made fit for a
// file name, with ".pdf". A file of that name that this program did not write is the learner's
// own and stays: the next free name, "Sweden (2).pdf", is taken. Empty when all are taken.
QString PdfPathFor(const QString& strFolder, const QString& strDocName);

// The same pages written to a PDF file, replaced through a work file and one rename.
PrintResult PrintTextToPdf(const QString& strDocName, const QString& strText, const QString& strPdfPath);

// Tests stand in a PDF file for the default printer (an empty path restores the printer), so
// every road to the printer, a failing one included, runs without one.
void SetTestPrinterFile(const QString& strPdfPath);
