#pragma once
// Shared pieces of the login tests: an installation folder as the program's own, and answering
// the message box that a handler is about to open.
#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "modal_test_support.h"
#include "platform/formregistry.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <deque>
#include <functional>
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
        seen->text = box->MessageText();
        QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
    });
    return seen;
}

// What the answered message boxes said, in order.
struct SeenMessages {
    QStringList texts;
};

// Answers message boxes in order as each one shows (true Yes/OK, false No). Boxes beyond the
// list are left for the test's own watchdog to catch.
inline std::shared_ptr<SeenMessages> AnswerMessages(std::deque<bool> answers)
{
    auto seen = std::make_shared<SeenMessages>();
    auto pending = std::make_shared<std::deque<bool>>(std::move(answers));
    auto step = std::make_shared<std::function<void(int)>>();
    // The step holds itself only weakly: the queued calls keep it alive, and it goes with the
    // last of them instead of holding itself for ever.
    *step = [seen, pending, weakStep = std::weak_ptr(step)](int tries) {
        const auto step = weakStep.lock();
        if (!step || pending->empty() || tries > 400)
            return;
        if (!IsLoaded<Dlg_MessageBox>() || !FormInstance<Dlg_MessageBox>()->ShowingModal() ||
            !FormInstance<Dlg_MessageBox>()->isVisible()) {
            QueueAction([step, tries] { (*step)(tries + 1); }, 5);
            return;
        }
        Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
        seen->texts << box->MessageText();
        const bool yes = pending->front();
        pending->pop_front();
        QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
        QueueAction([step] { (*step)(0); }, 5);
    };
    QueueAction([step] { (*step)(0); }, 0);
    return seen;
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
        const QString skin = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QStringLiteral("/Bitmap/1024_CH.dll");
        if (QFileInfo::exists(skin))
            dir.Link(QStringLiteral("Bitmap/1024_CH.dll"), skin);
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
