#pragma once
// The common open and save dialogs. Filters are written the way the program's dialogs name
// them, description and pattern between bars ("Text file（*.txt）|*.txt"). The answer is the
// chosen file's native path, to be used exactly as it is (never matched ignoring case), or ""
// when the user cancelled.
#include <QString>
#include <functional>

class QWidget;

QString ShowOpenFileDialog(QWidget* owner, const QString& strFilter);
QString ShowSaveFileDialog(QWidget* owner, const QString& strFilter);

// The type a saved name gets when typed without one: that of the filter's first pattern when it
// is "*.ext" ("txt"), else none.
QString DefaultSuffix(const QString& strFilter);

// The filter in the toolkit's form: "Text file（*.txt） (*.txt)".
QString ToolkitFilter(const QString& strFilter);

// Tests answer the dialogs instead of the user: the function gets whether it is the save dialog
// and the filter, and returns the path ("" for cancel). An empty function restores the dialogs.
void SetTestFileDialogAnswer(std::function<QString(bool bSave, const QString& strFilter)> answer);
