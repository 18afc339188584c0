// A write journal file's bytes read as the recovery scan reads them: a journal, or a format error
// that sets the file aside.
#include "base/failures.h"
#include "base/json.h"
#include "workspace/journal/write_journal.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::workspace;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const Json object = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const WriteJournal journal = WriteJournal::fromJson(object);
        (void)journal.paths();
        (void)WriteJournal::fromJson(parseJson(dumpJson(journal.toJson())));
    } catch (const FormatError&) {
    }
    return 0;
}
