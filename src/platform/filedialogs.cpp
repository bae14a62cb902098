#include "filedialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>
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

QString DefaultSuffix(const QString& strFilter)
{
    // A name typed without a type gets the one of the first file type, as the learner picked
    // "Text file": "notes" is saved as "notes.txt", which the text choosers then list.
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    static const QRegularExpression pattern(QStringLiteral("^\\*\\.([^*?.;\\[\\]]+)$"));
    const QRegularExpressionMatch m = pattern.match(parts[1].section(QLatin1Char(';'), 0, 0).trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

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
    // Replacing a file is confirmed by the dialog itself, for the name with its type added.
    QPointer<QFileDialog> dialog = new QFileDialog(owner, QString(), QString(), ToolkitFilter(strFilter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOptions(kOptions);
    dialog->setDefaultSuffix(DefaultSuffix(strFilter));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    return accepted ? files.value(0) : QString();
}

void SetTestFileDialogAnswer(std::function<QString(bool, const QString&)> answer) { TestAnswer() = std::move(answer); }
