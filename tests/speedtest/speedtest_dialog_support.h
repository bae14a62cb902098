#pragma once
// Shared pieces of the speed-test dialog and window tests: showing a dialog modally with an
// answer run inside its loop, and answering the message boxes that follow, one after another.
#include "login_test_support.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <deque>
#include <functional>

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
    *step = [seen, pending, step](int tries) {
        if (pending->empty() || tries > 400)
            return;
        if (!IsLoaded<Dlg_MessageBox>() || !FormInstance<Dlg_MessageBox>()->ShowingModal() ||
            !FormInstance<Dlg_MessageBox>()->isVisible()) {
            QueueAction([step, tries] { (*step)(tries + 1); }, 5);
            return;
        }
        Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
        seen->texts << box->LabMessageInfo.text();
        const bool yes = pending->front();
        pending->pop_front();
        QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
        QueueAction([step] { (*step)(0); }, 5);
    };
    QueueAction([step] { (*step)(0); }, 0);
    return seen;
}

// Shows `dlg` modally over `owner` and runs `answer` inside its loop. False when the dialog
// was still showing after the answer; it is then closed with its Cancel button.
template <class D>
bool RunModal(D* dlg, Form* owner, std::function<void(D*)> answer)
{
    QPointer<D> guard(dlg);
    bool stillOpen = false;
    QueueAction([guard, answer, &stillOpen] {
        if (!guard)
            return;
        // Lists are filled when the dialog first becomes active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(guard.data(), 2000)) << "the dialog became active";
        Settle();
        answer(guard.data());
        Settle();
        if (guard && IsLoaded(guard.data()) && guard->isVisible()) {
            stillOpen = true;
            guard->BtnCancel_Click();
        }
    });
    dlg->Show(Modal, owner);
    return !stillOpen;
}

// A plain owner for dialogs.
class DialogOwner : public Form {};
