#pragma once
// The user "ann" of a records-window benchmark: an installation folder of its own with the built
// skin, a fixed "today" (20 March 2023); the benchmark writes the user's files into dir. Undone,
// the window unloaded first, when the object goes.
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "test_support.h"
#include "users/FrmUr_Manage.h"
#include "users/recorddate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

struct RecordsWindowUser {
    RecordsWindowUser()
    {
        g_strAppPath = dir.Root();
        g_strUserName = QStringLiteral("ann");
        SetTestToday(QDate(2023, 3, 20));
        QFile skin(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora/Bitmap/1024_CH.dll"));
        if (skin.open(QIODevice::ReadOnly))
            dir.Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
    }
    ~RecordsWindowUser()
    {
        if (IsLoaded<FrmUr_Manage>())
            Unload(FormInstance<FrmUr_Manage>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTestToday(QDate());
        g_strUserName.clear();
        g_strAppPath.clear();
    }
    RecordsWindowUser(const RecordsWindowUser&) = delete;
    RecordsWindowUser& operator=(const RecordsWindowUser&) = delete;

    TempInstall dir;
};

// The window's pages, each drawn by a click on its button.
enum RecordsPage { Overview, KeyMistakes, English, Exam };

inline void ClickPage(FrmUr_Manage& form, RecordsPage page)
{
    switch (page) {
    case Overview:
        form.XBtn_Zonghe.Click();
        break;
    case KeyMistakes:
        form.XBtn_Jianwei.Click();
        break;
    case English:
        form.XBtn_English.Click();
        break;
    case Exam:
        form.XBtn_Exam.Click();
        break;
    }
}
