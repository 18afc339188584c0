// A server's legend and token numbers as JSON ({"legend": …, "data": […]}), read and decoded as the
// client does: decoding never fails, whatever the numbers.
#include "base/failures.h"
#include "lsp/client/lsp_semantic_token_decoder.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::lsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json value;
    try {
        value = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const FormatError&) {
        return 0;
    }
    if (!value.is_object())
        return 0;
    const LspSemanticTokenLegend legend = LspSemanticTokenLegend::fromJson(value.value("legend", Json()));
    QList<qint64> numbers;
    if (const auto found = value.find("data"); found != value.end() && found->is_array())
        for (const Json& n : *found)
            if (n.is_number_integer())
                numbers.append(n.is_number_unsigned() ? qint64(n.get<quint64>()) : n.get<qint64>());
    (void)LspSemanticTokenDecoder::decode(numbers, legend, QStringLiteral("file:///a.dart"), 1);
    return 0;
}
