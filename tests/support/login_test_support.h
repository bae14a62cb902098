#pragma once
// Shared pieces of the login tests: an installation folder as the program's own, and answering
// the message box that a handler is about to open.
#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <memory>

// What the next message box said, once it has been answered.
struct SeenMessage {
    bool shown = false;
    QString text;
};

// Answers the next message box with Enter (OK or Yes) or Esc (No).
inline std::shared_ptr<SeenMessage> AnswerNextMessage(bool yes)
{
    auto seen = std::make_shared<SeenMessage>();
    QueueAction([seen, yes] {
        if (!IsLoaded<Dlg_MessageBox>())
            return;
        Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
        seen->shown = box->ShowingModal();
        seen->text = box->LabMessageInfo.text();
        QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
    });
    return seen;
}

// Runs `action` once a form of type T is showing modally, from inside its loop (for a dialog
// that opens some handlers after the test's call began).
template <class T>
void WhenModal(std::function<void(T*)> action, int triesLeft = 400)
{
    QueueAction(
        [action, triesLeft] {
            if (IsLoaded<T>() && FormInstance<T>()->ShowingModal()) {
                action(FormInstance<T>());
                return;
            }
            if (triesLeft > 0)
                WhenModal<T>(action, triesLeft - 1);
        },
        5);
}

// Lets deferred deletions and queued actions run.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A temporary installation folder that the program takes as its own, with nobody logged in.
class InstallFixture {
public:
    explicit InstallFixture(std::initializer_list<std::pair<QString, QByteArray>> files = {}) : dir(files)
    {
        g_strAppPath = dir.Root();
        // The built skin, so that buttons have their faces and sizes.
        QFile skin(qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QStringLiteral("/Bitmap/1024_CH.dll"));
        if (skin.open(QIODevice::ReadOnly))
            dir.Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
        g_strUserName.clear();
        g_nEnSound = 0;
        g_nChSound = 0;
    }
    ~InstallFixture()
    {
        Settle();
        g_strUserName.clear();
    }
    TempInstall dir;
};
