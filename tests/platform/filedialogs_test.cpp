#include "platform/filedialogs.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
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

// Types the name into the showing dialog's name box and presses its Save.
void TypeNameThenSave(const QString& name, int triesLeft = 400)
{
    QueueAction(
        [name, triesLeft] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(name);
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
            if (triesLeft > 0)
                TypeNameThenSave(name, triesLeft - 1);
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

// A name typed without a type is saved as a text file, so the printed-text chooser lists it; a
// name that has a type of its own keeps it, and odd characters stay as typed.
TEST(FileDialogs, ASavedNameWithoutATypeGetsTheTextType)
{
    SetTestFileDialogAnswer({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString filter = QString::fromUtf8("Text file（*.txt）|*.txt");
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"notes", "notes.txt"},
        {"notes.txt", "notes.txt"},
        {"notes.text", "notes.text"},
        {"a b*?:<>|\\é 文", "a b*?:<>|\\é 文.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeNameThenSave(dir.filePath(QString::fromUtf8(c.typed)));
        EXPECT_EQ(ShowSaveFileDialog(nullptr, filter).toStdString(), dir.filePath(QString::fromUtf8(c.saved)).toStdString());
    }
    EXPECT_EQ(DefaultSuffix(filter).toStdString(), "txt");
    EXPECT_EQ(DefaultSuffix(QStringLiteral("All files|*.*")).toStdString(), "");
    EXPECT_EQ(DefaultSuffix(QStringLiteral("Pictures|*.png;*.bmp")).toStdString(), "png");
}
