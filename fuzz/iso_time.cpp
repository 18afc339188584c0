// Any text read as an ISO-8601 time; what reads as an instant is written back in UTC and must read
// again as the same instant.
#include "base/iso_time.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto at = parseIso(text);
    if (!at)
        return 0;
    const QString utc = formatIsoUtc(*at);
    const auto again = parseIso(utc);
    if (!again || *again != *at) {
        std::fprintf(stderr, "%s does not read back as the instant it was written from\n", qPrintable(utc));
        std::abort();
    }
    (void)formatIsoLocal(*at);
    (void)formatDuration(at->time_since_epoch());
    return 0;
}
