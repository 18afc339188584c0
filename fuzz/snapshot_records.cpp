// A chain file's bytes read the way the snapshot store reads them: line by line, each line a record
// or a format error.
#include "base/failures.h"
#include "base/json.h"
#include "workspace/history/chain_file.h"
#include "workspace/history/snapshot_record.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::workspace;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const detail::ChainLine& line : detail::chainLinesOf(content)) {
        try {
            const Json value = parseJson(line.text, QStringLiteral("chain:%1").arg(line.number));
            if (!value.is_object())
                continue;
            const SnapshotRecord record = SnapshotRecord::fromJson(value, QStringLiteral("chain"));
            // A record that was read is written back as a line that reads as the same record.
            const QByteArray written = record.toJsonLine();
            if (SnapshotRecord::fromJson(parseJson(written)).toJsonLine() != written)
                __builtin_trap();
        } catch (const FormatError&) {
        }
    }
    return 0;
}
