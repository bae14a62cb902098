#include "resourcefile.h"

#include <vector>

namespace {

// Node flags of the resource tree; every other bit means a compressed payload.
constexpr quint16 kDirectory = 0x02;

} // namespace

bool ResourceFileIsWhole(const uchar* bytes, qint64 size)
{
    const auto be16 = [&](qint64 at) { return qint64(bytes[at]) << 8 | qint64(bytes[at + 1]); };
    const auto be32 = [&](qint64 at) { return be16(at) << 16 | be16(at + 2); };
    if (!bytes || size < 20 || bytes[0] != 'q' || bytes[1] != 'r' || bytes[2] != 'e' || bytes[3] != 's')
        return false;
    const qint64 version = be32(4);
    if (version < 1 || version > 3)
        return false;
    const qint64 header = version >= 3 ? 24 : 20;
    const qint64 nodeSize = version >= 2 ? 22 : 14;  // version 2 added each node's time
    const qint64 tree = be32(8);
    const qint64 payloads = be32(12);
    const qint64 names = be32(16);
    if (size < header || tree < header || tree > size - nodeSize || payloads > size || names > size)
        return false;
    const qint64 nodes = (size - tree) / nodeSize;
    const auto inside = [&](qint64 at, qint64 length) { return at >= 0 && length >= 0 && at <= size - length; };

    // A folder's children follow it, so going through the nodes in order meets each one after
    // every folder that names it; nodes no folder names are never read by a look-up. Each folder
    // adds one to the count of folders naming the nodes of its children's range (where the range
    // starts) and takes it away after its end.
    std::vector<qint64> namedFrom(size_t(nodes) + 1, 0);
    namedFrom[0] = 1;  // the root, which is where every look-up starts
    namedFrom[1] = -1;
    qint64 namedBy = 0;
    for (qint64 node = 0; node < nodes; ++node) {
        namedBy += namedFrom[size_t(node)];
        if (namedBy == 0)
            continue;
        const qint64 at = tree + node * nodeSize;
        const qint64 flags = be16(at + 4);
        if (node > 0) {
            const qint64 name = names + be32(at);
            if (!inside(name, 6) || !inside(name + 6, 2 * be16(name)))
                return false;
        }
        if (flags == kDirectory) {
            const qint64 count = be32(at + 6);
            const qint64 first = be32(at + 10);
            if (count == 0)
                continue;
            if (first <= node || first > nodes - count)
                return false;
            ++namedFrom[size_t(first)];
            --namedFrom[size_t(first + count)];
        } else if (flags == 0) {
            if (!inside(payloads + be32(at + 10), 4))
                return false;
        } else {
            return false;
        }
    }
    return true;
}
