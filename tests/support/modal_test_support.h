#pragma once
// Acting on a dialog from inside its modal loop, for tests whose call opens it.
#include "platform/formregistry.h"
#include "test_support.h"

#include <functional>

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
