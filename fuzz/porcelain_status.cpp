// git status --porcelain=v1 -z output: malformed pieces are skipped, never fatal.
#include "workspace/git/porcelain_status.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)varnel::workspace::parsePorcelainStatus(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
