// An icon set file in the Iconify JSON form, then a lookup of every icon and alias it names: a set
// that does not read is a format error, and a lookup never fails.
#include "base/failures.h"
#include "vexa_core/icon/iconify_json.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::vexa_core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const Json json = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const IconifyJson set = IconifyJson::fromJson(json);
        for (const char* group : {"icons", "aliases"}) {
            if (!json.is_object() || !json.contains(group) || !json[group].is_object())
                continue;
            for (auto it = json[group].begin(); it != json[group].end(); ++it)
                (void)set.resolve(fromStd(it.key()));
        }
        (void)set.resolve(QStringLiteral("missing"));
    } catch (const FormatError&) {
    }
    return 0;
}
