#pragma once
// A proxied request's head, parsed strictly: the proxy decides on it and rewrites it, so anything an
// upstream server might read differently is refused rather than guessed at. Exactly three tokens on
// the request line, HTTP/1.0 or HTTP/1.1, CR LF line ends only, no folded lines, header names without
// blanks before the colon, at most one Host and one Content-Length.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace varnel::toolchain {

struct RequestHead {
    QString method;
    // Decoded as UTF-8 where that is valid, else byte by byte.
    QString target;
    QString version;
    // Names as sent; values without surrounding blanks.
    QList<std::pair<QByteArray, QByteArray>> fields;
    std::optional<qint64> contentLength;
    bool transferEncoding = false;

    // `head` runs through the blank line that ends it (CR LF CR LF). None for anything not strict.
    static std::optional<RequestHead> parse(const QByteArray& head);
    // The request line as one text.
    QString requestLine() const { return method + QLatin1Char(' ') + target + QLatin1Char(' ') + version; }
};

} // namespace varnel::toolchain
