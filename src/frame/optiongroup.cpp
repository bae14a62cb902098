#include "optiongroup.h"

#include <QAbstractButton>

void CheckOption(QButtonGroup& group, int id)
{
    if (QAbstractButton* option = group.button(id)) {
        option->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked, so it lets go for the moment.
    group.setExclusive(false);
    for (QAbstractButton* option : group.buttons())
        option->setChecked(false);
    group.setExclusive(true);
}

int CheckedOption(const QButtonGroup& group) { return group.checkedId(); }
