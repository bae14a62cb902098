#pragma once
// Option buttons of the dialogs, where a setter may leave a group with none checked.
#include <QButtonGroup>

// Checks the option with this id; an id the group does not hold checks none.
void CheckOption(QButtonGroup& group, int id);
// The id of the checked option, -1 when none is.
int CheckedOption(const QButtonGroup& group);
