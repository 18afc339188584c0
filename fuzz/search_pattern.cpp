// A search query in the ECMAScript dialect, its options and a text to search (first byte: options,
// then query and text split at the first NUL): the rewrite either refuses the pattern as a format
// error or gives one that runs.
#include "base/failures.h"
#include "core/domain/ecma_regex.h"
#include "core/domain/search_pattern.h"

#include <cstdint>

using namespace varnel;
using namespace varnel::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\0');
    const QString query = QString::fromUtf8(split < 0 ? rest : rest.left(split));
    const QString text = split < 0 ? QStringLiteral("abc ABC\r\n한글 a_b-c\n") : QString::fromUtf8(rest.mid(split + 1));
    try {
        const QRegularExpression pattern = searchPatternOf(query, options & 1, options & 2, options & 4);
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            (void)preserveCaseOf(match.captured(), query);
        }
    } catch (const FormatError&) {
    }
    try {
        (void)EcmaRegex::compile(query, options & 8).match(text);
    } catch (const FormatError&) {
    }
    (void)EcmaRegex::compile(EcmaRegex::escape(query)).match(text);
    return 0;
}
