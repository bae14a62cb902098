#include "SkinnedDialog.h"

#include "platform/keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QShowEvent>

namespace {

// The control Tab would reach first, or none.
QWidget* FirstControl(QWidget& dialog)
{
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&dialog) && w->window() == &dialog)
            return w;
    return nullptr;
}

// An option of a group stands for the group: the arrow keys then go on from the checked one.
QWidget* CheckedOptionOf(QWidget* control)
{
    auto* option = qobject_cast<QAbstractButton*>(control);
    if (!option || !option->isCheckable() || option->isChecked())
        return control;
    QList<QAbstractButton*> group;
    if (option->group()) {
        if (option->group()->exclusive())
            group = option->group()->buttons();
    } else if (option->autoExclusive() && option->parentWidget()) {
        group = option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    }
    // A check box beside the options is no option of theirs.
    for (QAbstractButton* other : group)
        if (other->isChecked() && other->isEnabled() && !other->isHidden() &&
            (other->group() ? other->group() == option->group() : other->autoExclusive()))
            return other;
    return control;
}

}  // namespace

SkinnedDialog::SkinnedDialog() : ImgTitleBar(this), XBtn_Sys_Close(this)
{
    ImgTitleBar.setObjectName(QStringLiteral("ImgTitleBar"));
    XBtn_Sys_Close.setObjectName(QStringLiteral("XBtn_Sys_Close"));
    // Neither the close button nor the dialog's own surface is a stop of Tab: a learner's Tab
    // goes from control to control and round again, and Space never closes the dialog.
    XBtn_Sys_Close.setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    DragByTitle(&ImgTitleBar);
    XBtn_Sys_Close.Click = [this] { XBtn_Sys_Close_Click(); };
}

void SkinnedDialog::Form_KeyDown(int& KeyCode, int Shift)
{
    // The handler never changes KeyCode: the focused control still sees the key.
    if (KeyCode == Vk::Return)
        DefaultButton_Click();
    else if (KeyCode == Vk::Escape || (KeyCode == Vk::F4 && (Shift & AltMask)))
        CancelButton_Click();
}

void SkinnedDialog::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // A dialog that chose its own first control keeps it.
    if (event->spontaneous() || focusWidget())
        return;
    if (QWidget* first = FirstControl(*this))
        CheckedOptionOf(first)->setFocus(Qt::OtherFocusReason);
}

bool SkinnedDialog::focusNextPrevChild(bool next)
{
    // The toolkit enters a group of options at the option next in the focus chain, its first
    // (or, backwards, its last) until one has had the focus; the learner's keys go on from the
    // option that is checked.
    if (!Form::focusNextPrevChild(next))
        return false;
    QWidget* reached = focusWidget();
    if (QWidget* checked = CheckedOptionOf(reached); checked != reached)
        checked->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
