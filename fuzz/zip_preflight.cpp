// Any bytes checked as a ZIP archive: every refusal is a format error, and nothing reads outside the
// file or a buffer.
#include "base/failures.h"
#include "desktop_updater/archive/zip_preflight.h"

#include <QFile>
#include <QTemporaryFile>
#include <cstdint>

using namespace varnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        return 0;
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    try {
        desktop_updater::preflightZipArchiveNow(file.fileName(), 1 << 20, 1 << 22, true);
    } catch (const FormatError&) {
    }
    return 0;
}
