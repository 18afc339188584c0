#pragma once
// The last part of one of git's output streams as text. Bytes are decoded as UTF-8 as they arrive,
// with a sequence split across chunks joined first and malformed bytes replaced, so odd bytes in a
// path or a hook's message never fail a run. Only the last `limit` UTF-16 code units are kept; a
// tail that lost its beginning says so, because a cut listing must not be acted on.

#include <QByteArray>
#include <QString>

namespace varnel::source_control_app {

class GitOutputTail {
public:
    static constexpr qsizetype defaultLimit = 262'144;

    explicit GitOutputTail(qsizetype limit = defaultLimit) : limit_(limit) {}

    void add(const QByteArray& chunk);
    // Decodes an unfinished sequence left at the end (as replacement characters).
    void finish();

    bool clipped() const { return clipped_; }
    const QString& text() const { return text_; }

private:
    void append(const QString& decoded);

    qsizetype limit_;
    QByteArray pending_;
    QString text_;
    bool clipped_ = false;
};

} // namespace varnel::source_control_app
