// One code action from the server: a quick fix, or a format error the client turns into a failure.
#include "base/failures.h"
#include "lsp/client/lsp_quick_fix_decoder.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::lsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const Json action = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (action.is_object())
            (void)LspQuickFixDecoder::decode(action, QStringLiteral("file:///w/lib/main.dart"));
    } catch (const FormatError&) {
    }
    return 0;
}
