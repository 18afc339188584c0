/*
 * Turns the raw bytes of an HTTP/1.x request head into a RequestHead, or into nothing. Small
 * helpers test and clean single pieces; parse cuts the head into lines, reads the first as the
 * request line and the others as fields. It returns empty at the first breach, so a caller never
 * gets a half-filled result.
 */
#include "toolchain/proxy/request_head.h"

#include <QStringDecoder>

namespace varnel::toolchain {

namespace {

bool isTokenCharacter(char c)
{
    static const QByteArray others = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.contains(c);
}

bool isToken(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

// Visible characters and blanks; no control characters (CR and LF are already gone).
bool isFieldValue(const QByteArray& value)
{
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and count
    // as a control character. Bytes from 0x80 up pass.
    return std::none_of(value.begin(), value.end(), [](char c) { return (uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7f; });
}

QByteArray trimmedBlanks(const QByteArray& value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && (value.at(begin) == ' ' || value.at(begin) == '\t'))
        ++begin;
    while (end > begin && (value.at(end - 1) == ' ' || value.at(end - 1) == '\t'))
        --end;
    return value.mid(begin, end - begin);
}

QString decodedTarget(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error, rather than a remainder kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

std::optional<RequestHead> RequestHead::parse(const QByteArray& head)
{
    if (!head.endsWith("\r\n\r\n"))
        return std::nullopt;
    // A blank line in the middle of the head leaves an empty line here, which fails below for want
    // of a colon.
    const QList<QByteArray> lines = head.chopped(4).split('\n');
    RequestHead out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // Every line but the last ends in CR LF; the last one's CR LF went with the blank line.
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r'))
                return std::nullopt;
            line.chop(1);
        }
        if (line.contains('\r'))
            return std::nullopt;
        if (i == 0) {
            // split keeps empty parts, so two blanks in a row give four parts and the line is
            // refused.
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || !isToken(parts.at(0)) || parts.at(1).isEmpty() || !isFieldValue(parts.at(1)) ||
                parts.at(1).contains('\t') || (parts.at(2) != "HTTP/1.1" && parts.at(2) != "HTTP/1.0"))
                return std::nullopt;
            out.method = QString::fromLatin1(parts.at(0));
            out.target = decodedTarget(parts.at(1));
            out.version = QString::fromLatin1(parts.at(2));
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon < 1 || !isToken(line.left(colon)))
            return std::nullopt; // a folded line, a blank before the colon, no name
        const QByteArray name = line.left(colon);
        // Only the first colon divides, so "Host: a:8080" gives the value "a:8080".
        const QByteArray value = trimmedBlanks(line.mid(colon + 1));
        if (!isFieldValue(value))
            return std::nullopt;
        const QByteArray lower = name.toLower();
        // Called before the current field is appended, so it finds earlier lines only; names are
        // compared without regard to case.
        const auto seen = [&out, &lower] {
            return std::any_of(out.fields.begin(), out.fields.end(), [&lower](const auto& field) { return field.first.toLower() == lower; });
        };
        if (lower == "host" && seen())
            return std::nullopt;
        if (lower == "content-length") {
            // With 15 digits at most, toLongLong cannot overflow. Emptiness is tested apart
            // because all_of holds for no characters; a sign is refused as a non-digit.
            if (seen() || value.isEmpty() || value.size() > 15 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            out.contentLength = value.toLongLong();
        }
        if (lower == "transfer-encoding")
            out.transferEncoding = true;
        out.fields.append({name, value});
    }
    return out;
}

} // namespace varnel::toolchain
