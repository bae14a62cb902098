#pragma once
// A help file in a scratch installation, set as the program's help, with each viewer the
// program would start counted instead of started. Both are undone when it goes.
#include "platform/processes.h"
#include "test_support.h"

class CountedHelp {
public:
    CountedHelp() : m_install({{QStringLiteral("Quillora.chm"), QByteArray("help")}})
    {
        SetTestLauncher([this](const QString&, const QStringList&, bool document) {
            opened += document ? 1 : 0;
            return true;
        });
        SetHelpFile(Path());
    }
    ~CountedHelp()
    {
        SetTestLauncher({});
        SetHelpFile(QString());
    }
    CountedHelp(const CountedHelp&) = delete;
    CountedHelp& operator=(const CountedHelp&) = delete;

    QString Path() const { return m_install.Path(QStringLiteral("Quillora.chm")); }

    int opened = 0;  // viewers asked for

private:
    TempInstall m_install;
};
