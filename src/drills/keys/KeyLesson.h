#pragma once
// The key-lesson reader shared by the junior key drill, the number-pad drill and the senior key
// drill. The senior drill calls the items words; both key drills keep one position in the same
// lesson (`KeyTrain_Index`), so the index means the same piece in either.
//
// Lesson file: text in the ANSI code page, lines ended by CR LF (a lone CR or LF is taken as a
// line end too, so a lesson saved by another editor still reads).
//   line 1          the title, shown unchanged (it may be empty)
//   line 2 onward   items: each line is split at every space character; tabs are deleted from
//                   each piece, so a tab joins its two sides; every piece left non-empty is one
//                   item, in file order. Empty lines and runs of spaces add nothing.
//
// Typical use in a drill window:
//     KeyLesson lesson;
//     switch (lesson.LoadLesson(path)) {        // InitKeyData
//     case KeyLesson::LoadResult::Loaded: ...   // title and items ready
//     case KeyLesson::LoadResult::NoItems: ...  // lesson emptied: refuse keys, show the failure
//     case KeyLesson::LoadResult::Unreadable: . // nothing changed: show the failure
//     }
//     if (lesson.HasTitleLine()) labLessonMsg->setText(lesson.Title());
//     ItemIndex = KeyLesson::StartIndex(savedIndex, lesson.ItemCount());
#include <QByteArray>
#include <QString>
#include <QStringList>

class KeyLesson {
public:
    enum class LoadResult {
        Loaded,      // at least one item
        NoItems,     // the file was read but holds no item: the lesson is now empty
        Unreadable,  // missing or cannot be read: the lesson is left exactly as it was
    };

    // Reads a lesson file (a program path). See LoadResult for what changes.
    LoadResult LoadLesson(const QString& path);
    // The same, as the drills' Boolean: true only when items were read.
    bool InitKeyData(const QString& path) { return LoadLesson(path) == LoadResult::Loaded; }

    // Takes the lesson from the bytes of a file (what LoadLesson does after reading it).
    void SetLessonText(const QByteArray& bytes);

    // True when the last file read held at least one line; only then does the title label
    // change. Title() is that line, unchanged.
    bool HasTitleLine() const { return m_bHasTitleLine; }
    const QString& Title() const { return m_strTitle; }

    const QStringList& Items() const { return m_strItems; }
    int ItemCount() const { return static_cast<int>(m_strItems.size()); }
    // The item at an index, or "" outside 0 .. ItemCount() - 1.
    QString Item(int index) const;

    // Where a drill starts from a saved index: the index itself when it names an item,
    // else 0 (a negative index, one at or past the count, and any index of an empty lesson).
    static int StartIndex(int savedIndex, int itemCount);

    // The items of one lesson line (line 2 onward), by the rule above.
    static QStringList SplitLessonLine(const QString& line);
    // The lines of a decoded file, line ends removed; a final line end adds no empty line.
    static QStringList SplitLines(const QString& text);

private:
    bool m_bHasTitleLine = false;
    QString m_strTitle;
    QStringList m_strItems;
};
