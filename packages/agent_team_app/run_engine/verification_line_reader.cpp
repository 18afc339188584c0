#include "agent_team_app/run_engine/verification_line_reader.h"

namespace varnel::agent_team_app {

namespace {

// Where an unfinished UTF-8 sequence at the end of `bytes` begins, or bytes.size() when none does.
qsizetype unfinishedUtf8Tail(const QByteArray& bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0 && i >= bytes.size() - 4; --i) {
        const uchar byte = uchar(bytes.at(i));
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return i + length > bytes.size() ? i : bytes.size();
    }
    return bytes.size();
}

} // namespace

void VerificationLineReader::add(const QByteArray& chunk)
{
    if (overflowed_)
        return;
    QByteArray bytes = pending_ + chunk;
    const qsizetype tail = unfinishedUtf8Tail(bytes);
    pending_ = bytes.mid(tail);
    bytes.truncate(tail);
    // Malformed sequences become replacement characters.
    const QString text = QString::fromUtf8(bytes);
    qsizetype from = 0;
    while (from <= text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        const qsizetype stop = end < 0 ? text.size() : end;
        line_ += QStringView(text).mid(from, stop - from);
        if (line_.size() > lineBound_) {
            overflowed_ = true;
            line_ = QString();
            return;
        }
        if (end < 0)
            return;
        const QString complete = std::exchange(line_, QString());
        onLine_(complete);
        from = end + 1;
    }
}

bool VerificationLineReader::finish()
{
    if (overflowed_)
        return false;
    // A sequence cut off by the end of the stream stands for one replacement character.
    if (!std::exchange(pending_, QByteArray()).isEmpty())
        line_ += QChar::ReplacementCharacter;
    if (!line_.isEmpty())
        onLine_(std::exchange(line_, QString()));
    return true;
}

} // namespace varnel::agent_team_app
