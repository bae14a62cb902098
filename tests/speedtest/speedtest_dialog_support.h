#pragma once
// Shared pieces of the speed-test dialog and window tests: showing a dialog modally with an
// answer run inside its loop, and answering the message boxes that follow, one after another.
#include "login_test_support.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <deque>
#include <functional>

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
