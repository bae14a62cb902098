#pragma once
// The fifteen word lists in their three classes, as the list chooser offers them: each class
// with its folder under the installation folder and its lists (shown name, file stem).
#include <QString>
#include <vector>

struct WordListEntry {
    QString strName;  // shown name
    QString strStem;  // file stem of the ".ID" and ".Dat" files
};

struct WordListClass {
    QString strClass;   // the row of the class box
    QString strFolder;  // program path under the installation folder, trailing separator
    std::vector<WordListEntry> lists;
};

const std::vector<WordListClass>& WordListClasses();
