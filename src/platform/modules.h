#pragma once
// Parts of the program that need large libraries of their own (the sound device, printing) are
// built as modules beside the executable and loaded the first time they are used, so a start
// maps none of those libraries. A module once loaded stays loaded.
#include <QString>

// A module's file name in the module folder, and the function it exports that hands out its
// table of entries. The function's name carries the table's version, so a module of another
// build is refused rather than misread.
struct ModuleName {
    const char* file;
    const char* entry;
    const char* purpose;  // what goes without it, for the log ("sound", "printing")
};

// The module's table of entries, loading the module at the first call. Null when the module is
// missing, will not load or is of another build: the reason goes to *error when given and is
// logged once. Either outcome is kept, so later calls touch no file.
const void* LoadModule(const ModuleName& module, QString* error = nullptr);

// The modules are loaded from the folder of the running executable, the installation folder.
// Programs that run from elsewhere (tests, benchmarks, tools) name the built installation folder
// here; an empty one restores the executable's folder. A change forgets what was found before,
// so the next use looks in the new folder; modules already loaded stay in memory.
void SetModuleFolder(const QString& folder);
// Where the modules are loaded from, ending in one '/'.
QString ModuleFolder();
