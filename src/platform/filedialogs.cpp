#include "filedialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {

std::function<QString(bool, const QString&)>& TestAnswer()
{
    static std::function<QString(bool, const QString&)> answer;
    return answer;
}

// The file-type box names a filter by its description alone, as the program wrote it: the
// toolkit would repeat the pattern after it ("Text file（*.txt） (*.txt)").
constexpr QFileDialog::Options kOptions = QFileDialog::HideNameFilterDetails;

} // namespace

QString ToolkitFilter(const QString& strFilter)
{
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

QString ShowOpenFileDialog(QWidget* owner, const QString& strFilter)
{
    if (TestAnswer())
        return TestAnswer()(false, strFilter);
    return QFileDialog::getOpenFileName(owner, QString(), QString(), ToolkitFilter(strFilter), nullptr, kOptions);
}

QString ShowSaveFileDialog(QWidget* owner, const QString& strFilter)
{
    if (TestAnswer())
        return TestAnswer()(true, strFilter);
    // Replacing a file is confirmed by the dialog itself.
    return QFileDialog::getSaveFileName(owner, QString(), QString(), ToolkitFilter(strFilter), nullptr, kOptions);
}

void SetTestFileDialogAnswer(std::function<QString(bool, const QString&)> answer) { TestAnswer() = std::move(answer); }
