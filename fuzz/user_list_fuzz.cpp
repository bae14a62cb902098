// The user list: whatever User.ini holds, every listed name can be a folder of its own under
// "Users" (never holds a separator, never "." or ".."), and adding then deleting a user keeps
// every other name in its place.
#include "fuzz_support.h"
#include "users/UserList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const QString root = ScratchFolder();
    WriteScratchFile(root + QStringLiteral("User.ini"), bytes);
    UserList users(root);
    const QStringList names = users.Names();
    for (const QString& name : names) {
        FUZZ_CHECK(!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
        FUZZ_CHECK(name != QLatin1String(".") && name != QLatin1String(".."));
        FUZZ_CHECK(!UserList::IsInvalidName(name));
        FUZZ_CHECK(!UserList(root).UserFolder(name).isEmpty());
    }
    // The rewrites cost file operations: one input in four takes them.
    if (size == 0 || (bytes[0] & 3) != 0)
        return 0;
    const QString newcomer = QStringLiteral("Zed");
    const bool listed = users.IsUserExist(newcomer);
    const UserList::AddResult added = users.AddUser(newcomer);
    FUZZ_CHECK(added == (listed ? UserList::AddResult::AlreadyThere : UserList::AddResult::Added));
    QStringList expected = names;
    if (!listed)
        expected.append(newcomer);
    FUZZ_CHECK(users.Names() == expected);
    users.DeleteUser(newcomer);
    expected.removeIf([&](const QString& n) { return n.compare(newcomer, Qt::CaseInsensitive) == 0; });
    FUZZ_CHECK(users.Names() == expected);
    return 0;
}
