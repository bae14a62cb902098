#pragma once
// Other programs and documents.
#include <QString>
#include <QStringList>
#include <functional>

// Starts a program without waiting for it, in its own folder. The program is run directly
// (no shell), so no part of its path or arguments is ever interpreted as a command. False,
// with a reason in *error when given, when it does not exist, is not executable or fails.
bool StartProgram(const QString& program, const QStringList& arguments = {}, QString* error = nullptr);

// Opens a file with the desktop's viewer for its type, without waiting. False when the file is
// missing or no viewer could be asked.
bool OpenDocument(const QString& path);

// The program's help file, opened by F1 in every window. Help that is open already (a viewer
// of this user's started on the file) is brought forward instead of opened again, or left to
// come up when this program asked for it moments ago; one whose window cannot be brought
// forward is opened anew after that. A help file
// that is not there is told of through the notice, once at a time: an F1 pressed while the
// notice is shown brings no second one.
void SetHelpFile(const QString& path);
QString HelpFile();
void SetHelpMissingNotice(std::function<void()> notice);
bool OpenHelpFile();

// Tests see what would be started or opened instead of starting it. The launcher gets the
// program (or the document, with an empty argument list and `document` true) and answers
// whether it worked. An empty function restores the real thing.
using TestLauncher = std::function<bool(const QString& target, const QStringList& arguments, bool document)>;
void SetTestLauncher(TestLauncher launcher);

// Tests set how long a viewer asked for may take to show its window; returns the time before.
int SetTestHelpComingUp(int milliseconds);
