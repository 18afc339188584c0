// Any bytes read as an update feed document: JSON decoding, the release index and descriptor readers,
// and the canonical writer of whatever they accept. Refusals are the engine's own failures.
#include "base/failures.h"
#include "base/json.h"
#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/signing/canonical_json.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::desktop_updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Json value;
    try {
        value = parseJson(bytes, QStringLiteral("fuzz"));
    } catch (const FormatError&) {
        return 0;
    }
    (void)canonicalJsonBytes(sortJsonValue(value));
    try {
        const ReleaseIndex index = ReleaseIndex::fromJson(value);
        (void)index.canonicalSignatureBytes();
    } catch (const VarnelError&) {
    }
    try {
        const ReleaseDescriptor descriptor = ReleaseDescriptor::fromJson(value);
        (void)descriptor.canonicalSignatureBytes();
    } catch (const VarnelError&) {
    }
    return 0;
}
