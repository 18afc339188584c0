/*
 * Turns a byte stream into messages and a message into a frame. Each decode call appends its chunk
 * to one buffer, then repeatedly finds a terminator, reads the length from the header before it,
 * cuts out the body and parses it, until the rest is incomplete. The buffer and the search offset
 * change together: whenever bytes are removed from the front, the offset returns to zero.
 */
#include "lsp/wire/lsp_message_decoder.h"

#include "base/failures.h"

#include <QStringDecoder>
#include <optional>

namespace varnel::lsp {

namespace {
const QByteArray terminator = QByteArrayLiteral("\r\n\r\n");

// An optional sign, then decimal digits or hexadecimal digits after "0x".
std::optional<qint64> readLength(QString value)
{
    bool negative = false;
    if (value.startsWith(u'+') || value.startsWith(u'-')) {
        negative = value.startsWith(u'-');
        value.remove(0, 1);
    }
    int base = 10;
    if (value.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        value.remove(0, 2);
    }
    // A lone sign or a bare "0x" leaves nothing here and counts as unreadable.
    if (value.isEmpty())
        return std::nullopt;
    // Digits are checked by hand because toLongLong itself also accepts a sign and surrounding
    // spaces, which would let "+-5" through as -5.
    for (const QChar c : value) {
        const bool digit = base == 10 ? c.isDigit() && c.unicode() < 128 : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!digit)
            return std::nullopt;
    }
    bool ok = false;
    const qint64 magnitude = value.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

// The first Content-Length header decides; a length that does not read, or a negative one, is none.
std::optional<qint64> contentLength(const QByteArray& headerBlock)
{
    const QString header = QString::fromUtf8(headerBlock);
    for (const QString& line : header.split(QStringLiteral("\r\n"))) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed().compare(QStringLiteral("content-length"), Qt::CaseInsensitive) != 0)
            continue;
        // The function returns at the first matching line, so an unreadable first value gives none
        // even when a later line holds a valid one.
        const auto length = readLength(line.mid(colon + 1).trimmed());
        if (length && *length < 0)
            return std::nullopt;
        return length;
    }
    return std::nullopt;
}

std::optional<LspMessage> parseBody(const QByteArray& body)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(body);
    if (utf8.hasError())
        return std::nullopt;
    // Through the runtime's reader: a frame nested thousands deep would otherwise overflow the stack
    // on the first copy of the value.
    varnel::Json value;
    try {
        value = varnel::parseJson(body, QStringLiteral("language server frame"));
    } catch (const varnel::FormatError&) {
        return std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    return LspMessage(std::move(value));
}
} // namespace

LspFrameOverflow::LspFrameOverflow(qsizetype limit)
    : varnel::StateError(QStringLiteral("The language server sent more than %1 bytes without completing a frame.").arg(limit))
{
}

QByteArray LspMessageDecoder::encode(const varnel::Json& message)
{
    const QByteArray body = varnel::dumpJson(message);
    return QByteArrayLiteral("Content-Length: ") + QByteArray::number(body.size()) + terminator + body;
}

QList<LspMessage> LspMessageDecoder::decode(const QByteArray& chunk)
{
    buffer_.append(chunk);
    QList<LspMessage> messages;
    while (true) {
        const qsizetype headerEnd = buffer_.indexOf(terminator, scanFrom_);
        if (headerEnd < 0) {
            // The chunk may end inside a terminator, so the last three bytes are searched again:
            // after "Content-Length: 8\r\n\r" the buffer holds 20 bytes and the search resumes at
            // 17, where the terminator starts once "\n" arrives.
            scanFrom_ = std::max<qsizetype>(0, buffer_.size() - (terminator.size() - 1));
            break;
        }
        const qsizetype bodyStart = headerEnd + terminator.size();
        const auto length = contentLength(buffer_.left(headerEnd));
        if (!length) {
            buffer_.remove(0, bodyStart);
            scanFrom_ = 0;
            continue;
        }
        // Subtracting cannot overflow here, whereas adding a huge announced length to bodyStart
        // could.
        if (buffer_.size() - bodyStart < *length) {
            // The header stays; the next search finds it again at once.
            scanFrom_ = headerEnd;
            break;
        }
        const QByteArray body = buffer_.mid(bodyStart, qsizetype(*length));
        buffer_.remove(0, bodyStart + qsizetype(*length));
        scanFrom_ = 0;
        if (auto message = parseBody(body))
            messages.append(std::move(*message));
    }
    // Compared after the loop, so only the unfinished remainder counts against the bound. Clearing
    // first leaves the decoder empty when the exception is raised.
    if (buffer_.size() > maxBuffered_) {
        buffer_.clear();
        scanFrom_ = 0;
        throw LspFrameOverflow(maxBuffered_);
    }
    return messages;
}

} // namespace varnel::lsp
