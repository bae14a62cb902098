#include "platform/filedialogs.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <gtest/gtest.h>

#include <memory>

namespace {

// What the file-type box of the showing dialog reads, then the dialog is cancelled.
void ReadFileTypeThenCancel(std::shared_ptr<QStringList> seen, int triesLeft = 400)
{
    QueueAction(
        [seen, triesLeft] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                if (auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    for (int i = 0; i < box->count(); ++i)
                        *seen << box->itemText(i);
                dialog->reject();
                return;
            }
            if (triesLeft > 0)
                ReadFileTypeThenCancel(seen, triesLeft - 1);
        },
        5);
}

} // namespace

// The learner picks the file type by the name the program gave it, "Text file（*.txt）", in the
// open dialog of the printed-text chooser and the save dialog of the typed text alike.
TEST(FileDialogs, FileTypeReadsAsTheProgramNamesIt)
{
    SetTestFileDialogAnswer({});
    const QString filter = QString::fromUtf8("Text file（*.txt）|*.txt");
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        auto seen = std::make_shared<QStringList>();
        ReadFileTypeThenCancel(seen);
        const QString chosen = save ? ShowSaveFileDialog(nullptr, filter) : ShowOpenFileDialog(nullptr, filter);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(seen->join(QStringLiteral(" | ")).toStdString(), "Text file（*.txt）");
    }
}
