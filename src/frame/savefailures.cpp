/*
 * Turns the list of failed saves into one message box: a heading in the singular or plural, then
 * the described failures.
 */
#include "frame/savefailures.h"

#include "frame/Dlg_MessageBox.h"

#include <QStringList>

QString DescribeSaveFailures(const std::vector<SaveFailure>& failures)
{
    QStringList lines;
    // A failure reads like "a.txt: reason."; join puts breaks only between the lines, so the text
    // ends without one.
    for (const SaveFailure& f : failures)
        lines.append(f.path + QStringLiteral(": ") + SaveErrorText(f.error) + QLatin1Char('.'));
    return lines.join(QLatin1Char('\n'));
}

bool ReportFailedSaves()
{
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    if (failures.empty())
        return false;
    const QString text = (failures.size() == 1 ? QStringLiteral("This file could not be saved and keeps what it held before:\n")
                                               : QStringLiteral("These files could not be saved and keep what they held before:\n")) +
                         DescribeSaveFailures(failures);
    ShowMessage(text, QStringLiteral("Quillora"), IconError, ButtonsOk);
    return true;
}
