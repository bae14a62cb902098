#pragma once
// The common file dialogs: open and save, with a filter written as the windows write it,
// description and pattern pairs joined by "|" ("Text file（*.txt）|*.txt").
#include <QString>
#include <functional>

class QWidget;

// The chosen file's path, "" when the dialog was cancelled. The save dialog asks before it
// lets an existing file be chosen.
QString ShowOpenFileDialog(QWidget* owner, const QString& filter, const QString& title = {});
QString ShowSaveFileDialog(QWidget* owner, const QString& filter, const QString& title = {});

// The filter in the dialog's own form: "Text file（*.txt） (*.txt)", one line per pair.
QString DialogFilter(const QString& filter);

// Tests answer the dialogs instead of showing them: the function gets the filter and returns
// the path ("" cancels). An empty function shows the real dialogs again.
void SetTestFileDialogAnswer(std::function<QString(const QString& filter)> answer);
