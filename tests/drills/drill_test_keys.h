#pragma once
// What the line-drill window tests share: answering a modal form once it shows, keys and
// typed text sent the way the learner types them, and the colours of a line box or a picture.
#include "platform/RichTextBox.h"
#include "platform/formregistry.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <functional>
#include <vector>

// Answers the next modal form of type T once it shows (retrying while it is not up yet).
template <class T>
void AnswerWhenShown(std::function<void(T*)> answer, int tries = 50)
{
    QueueAction([answer, tries] {
        if (IsLoaded<T>() && FormInstance<T>()->ShowingModal()) {
            answer(FormInstance<T>());
        } else if (tries > 0) {
            AnswerWhenShown<T>(answer, tries - 1);
        }
    }, 10);
}

// Keys go to the window as the learner types them; the keyboard's verdict is let through.
inline void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(w, key, mods);
    QCoreApplication::processEvents();
}

inline void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QTest::keyClick(w, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

inline bool HasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

inline std::vector<QColor> Colours(const RichTextBox& box)
{
    std::vector<QColor> colours;
    for (int i = 0; i < box.Text().size(); ++i)
        colours.push_back(box.CharColor(i));
    return colours;
}

// Shows the dialog modally over `owner` and runs `answer` inside its loop; false when the
// dialog was still open after the answer (it is then closed by Cancel).
template <class D>
bool RunModal(D* dlg, Form* owner, std::function<void(D*)> answer)
{
    QCoreApplication::processEvents();
    QPointer<D> guard(dlg);
    bool stillOpen = false;
    QueueAction([guard, answer, &stillOpen] {
        if (!guard)
            return;
        answer(guard.data());
        QCoreApplication::processEvents();
        if (guard && IsLoaded(guard.data()) && guard->isVisible()) {
            stillOpen = true;
            guard->BtnCancel_Click();
        }
    });
    dlg->Show(Modal, owner);
    return !stillOpen;
}
