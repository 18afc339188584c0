/*
 * Turns a JSON value into the exact bytes a signature is computed over. sortJsonValue rebuilds a
 * value with ordered keys, while canonicalJsonBytes keeps whatever order it is given, so a caller
 * must sort first, as toCanonicalSignatureJson does. Changing a single byte of the output, through
 * key order, spacing or an escape, makes existing signatures over it fail.
 */
#include "desktop_updater/signing/canonical_json.h"

#include <QString>
#include <algorithm>

namespace varnel::desktop_updater {

Json sortJsonValue(const Json& value)
{
    if (value.is_object()) {
        // Holds pointers into the input, which stays unchanged during the call, so subtrees are
        // not copied just to be sorted.
        std::vector<std::pair<QString, const Json*>> members;
        members.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it)
            members.emplace_back(QString::fromStdString(it.key()), &it.value());
        // QString compares UTF-16 code units, which is the order the signer uses; a UTF-8 byte order
        // puts characters beyond the basic plane after U+FFxx instead of before.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Members are inserted in sorted order, which lasts only while Json objects keep insertion
        // order; a container with its own key order would undo the sort.
        Json out = Json::object();
        for (const auto& [key, member] : members)
            out[key.toStdString()] = sortJsonValue(*member);
        return out;
    }
    // Element order carries meaning and is kept; only objects inside the array are reordered.
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value)
            out.push_back(sortJsonValue(element));
        return out;
    }
    return value;
}

namespace {

void writeString(QByteArray& out, const std::string& utf8)
{
    static const char* hex = "0123456789abcdef";
    const QString text = QString::fromStdString(utf8);
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool high = QChar::isHighSurrogate(c), low = QChar::isLowSurrogate(c);
        // A surrogate half counts as paired only with its partner right beside it. Pairs are
        // copied through as they are, while a lone half is escaped below because UTF-8 cannot
        // encode it.
        const bool paired = (high && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            || (low && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()));
        switch (c) {
        // Each continue moves on to the next character of the loop, past the general escape and
        // the plain append below.
        case u'"': escaped += QStringLiteral("\\\""); continue;
        case u'\\': escaped += QStringLiteral("\\\\"); continue;
        case 0x08: escaped += QStringLiteral("\\b"); continue;
        case 0x09: escaped += QStringLiteral("\\t"); continue;
        case 0x0A: escaped += QStringLiteral("\\n"); continue;
        case 0x0C: escaped += QStringLiteral("\\f"); continue;
        case 0x0D: escaped += QStringLiteral("\\r"); continue;
        default: break;
        }
        if (c < 0x20 || ((high || low) && !paired)) {
            escaped += QStringLiteral("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                escaped += QLatin1Char(hex[(c >> shift) & 0xF]);
            continue;
        }
        escaped += QChar(c);
    }
    escaped += u'"';
    out += escaped.toUtf8();
}

void write(QByteArray& out, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        // A comma goes before each member but the first, so an empty object comes out as {}.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, it.key());
            out += ':';
            write(out, it.value());
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ',';
            first = false;
            write(out, element);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        writeString(out, value.get_ref<const std::string&>());
        return;
    default:
        // Integers in plain decimal; true, false and null as such (the feed holds no other numbers).
        out += QByteArray::fromStdString(value.dump());
        return;
    }
}

} // namespace

QByteArray canonicalJsonBytes(const Json& value)
{
    QByteArray out;
    write(out, value);
    return out;
}

} // namespace varnel::desktop_updater
