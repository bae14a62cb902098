#pragma once
// The fallible-key lesson "02.txt" in the standard lesson folder, rebuilt by the junior key
// drill when it is left, from the keys typed wrong while it was open.
//
// File (CR LF after every line):
//   "fallible key training"
//   ""
//   9 groups of 4 lines: s, s, s reversed, s reversed, where s is 6 characters, each drawn
//   independently and uniformly from the pool's positions (so a character's chance is its
//   mistake count over the total).
// Read back as a lesson it gives 36 items of 6 characters (the pool holds only "!" to "~").
#include <QByteArray>
#include <QString>

// The title line, also what the lesson list shows for this file.
inline constexpr const char* kFallibleKeyLessonTitle = "fallible key training";

// The file's bytes for a pool, using UniformRandom(). Empty for an empty pool.
QByteArray FallibleKeyLessonText(const QString& pool);

// Rewrites FallibleKeyLessonFile(appPath) through a work file and one rename. Does nothing for
// an empty pool (a drill left without mistakes keeps the old lesson). A folder that cannot be
// written is skipped quietly and the old file stays. True only when the file was replaced.
bool BuildFallibleKeyLesson(const QString& pool, const QString& appPath);
// The same in the running program's installation folder (g_strAppPath).
bool BuildFallibleKeyLesson(const QString& pool);
