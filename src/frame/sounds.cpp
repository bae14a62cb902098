#include "sounds.h"

#include "Globals.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace {

// Keys of the upper rows, paired with their shifted characters, by note number.
struct KeyNote {
    char plain;
    char shifted;
    int note;
};

constexpr KeyNote kKeyNotes[] = {
    {' ', ' ', 26},  {';', ':', 27},  {',', '<', 28},  {'.', '>', 29},  {'/', '?', 30},
    {'\r', '\r', 31}, {'\t', '\t', 32}, {'`', '~', 33},  {'1', '!', 41},  {'2', '@', 42},
    {'3', '#', 43},  {'4', '$', 44},  {'5', '%', 45},  {'6', '^', 46},  {'7', '&', 47},
    {'8', '*', 48},  {'9', '(', 49},  {'0', ')', 50},  {'-', '_', 51},  {'=', '+', 52},
    {'\b', '\b', 53}, {'\\', '|', 54}, {'\'', '"', 55}, {'[', '{', 56},  {']', '}', 57},
};

// An effect name is a file inside the effect folder, never a path leading elsewhere.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

// Under the installation folder; before start-up has set it, a relative path, which resolves
// there too (never the file-system root, which joining onto an empty folder would give).
QString UnderAppPath(const QString& relative)
{
    return g_strAppPath.isEmpty() ? relative : JoinPath(g_strAppPath, relative);
}

} // namespace

int GetKeyNoteIndex(int nKeyAscii)
{
    if (nKeyAscii >= 'a' && nKeyAscii <= 'z')
        return nKeyAscii - 'a';
    if (nKeyAscii >= 'A' && nKeyAscii <= 'Z')
        return nKeyAscii - 'A';
    for (const KeyNote& key : kKeyNotes) {
        if (nKeyAscii == key.plain || nKeyAscii == key.shifted)
            return key.note;
    }
    return 0;
}

QString SoundEffectPath(const QString& strName)
{
    return UnderAppPath(QStringLiteral("Sound\\SoundEffect\\") + strName);
}

QString KeyNotePath(int nKeyAscii)
{
    return UnderAppPath(QStringLiteral("Sound\\MusicKeyboard\\")
                        + QString::number(GetKeyNoteIndex(nKeyAscii)) + QStringLiteral(".wav"));
}

void PlaySoundEffect(const QString& strName, bool bWait)
{
    if (!IsPlainFileName(strName))
        return;
    const QString path = SoundEffectPath(strName);
    if (WaveFileExists(path))
        PlayWave(path, bWait);
}

void PlayKeyNote(int nKeyAscii)
{
    const QString path = KeyNotePath(nKeyAscii);
    if (WaveFileExists(path))
        PlayWave(path, false);
}
