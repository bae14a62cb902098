#pragma once
// Telling the learner about saves that failed. The platform layer notes each failed save as it
// happens (files.h); the road that saved (leaving a drill or the records window, logging out,
// ending the program) calls ReportFailedSaves once at its end, so one message names every file
// that kept its old content and why.
#include "platform/files.h"

#include <QString>
#include <vector>

// One line per failure: the file, then why it could not be written.
QString DescribeSaveFailures(const std::vector<SaveFailure>& failures);

// Shows the message when saves failed since the last report, and forgets them. True when it
// showed one.
bool ReportFailedSaves();
