#include "filedialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {

std::function<QString(const QString&)>& TestAnswer()
{
    static std::function<QString(const QString&)> answer;
    return answer;
}

} // namespace

QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return lines.join(QStringLiteral(";;"));
}

QString ShowOpenFileDialog(QWidget* owner, const QString& filter, const QString& title)
{
    if (TestAnswer())
        return TestAnswer()(filter);
    return QFileDialog::getOpenFileName(owner, title, QString(), DialogFilter(filter));
}

QString ShowSaveFileDialog(QWidget* owner, const QString& filter, const QString& title)
{
    if (TestAnswer())
        return TestAnswer()(filter);
    return QFileDialog::getSaveFileName(owner, title, QString(), DialogFilter(filter));
}

void SetTestFileDialogAnswer(std::function<QString(const QString&)> answer) { TestAnswer() = std::move(answer); }
