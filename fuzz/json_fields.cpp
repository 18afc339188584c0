// Any bytes read as a JSON document, then every member read as every field type the program asks
// for: failures are format errors and nothing else.
#include "base/failures.h"
#include "base/json.h"

#include <cstdint>

using namespace varnel;

namespace {

template <class T> void readAs(const Json& object, const std::string& key)
{
    try {
        (void)jsonField<T>(object, key, QStringLiteral("fuzz"));
    } catch (const FormatError&) {
    }
}

void readMembers(const Json& object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key();
        readAs<QString>(object, key);
        readAs<qint64>(object, key);
        readAs<bool>(object, key);
        readAs<double>(object, key);
        readAs<Json>(object, key);
        readAs<std::optional<QString>>(object, key);
        readAs<std::optional<qint64>>(object, key);
        readAs<std::optional<double>>(object, key);
        readAs<std::optional<Json>>(object, key);
        try {
            (void)jsonArrayField(object, key, {}, true);
        } catch (const FormatError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Json value;
    try {
        value = parseJson(bytes, QStringLiteral("fuzz"));
    } catch (const FormatError&) {
        return 0;
    }
    // What was read is written back as text that reads again.
    (void)parseJson(dumpJson(value));
    (void)jsonTypeName(value);
    if (value.is_object())
        readMembers(value);
    return 0;
}
