#pragma once
// Splits a tool's output into lines as its chunks arrive: UTF-8 with malformed sequences replaced,
// split at "\n" only (carriage returns stay), with one line bounded so that a tool printing without
// end cannot make the reader hold more than about the bound.

#include <QByteArray>
#include <QString>
#include <functional>

namespace varnel::agent_team_app {

class VerificationLineReader {
public:
    static constexpr qsizetype maxLineLength = 1'048'576;

    // `lineBound`: the characters past which a line outgrows the bound.
    explicit VerificationLineReader(std::function<void(const QString&)> onLine, qsizetype lineBound = maxLineLength)
        : onLine_(std::move(onLine)), lineBound_(lineBound)
    {
    }

    // Delivers every line the chunk completes. Once a line outgrew the bound nothing more is delivered
    // and the rest is only drained.
    void add(const QByteArray& chunk);
    // Delivers a last unterminated line that is not empty; false when a line outgrew the bound.
    bool finish();
    bool overflowed() const { return overflowed_; }

private:
    std::function<void(const QString&)> onLine_;
    qsizetype lineBound_;
    // The start of a UTF-8 sequence that the next chunk completes.
    QByteArray pending_;
    QString line_;
    bool overflowed_ = false;
};

} // namespace varnel::agent_team_app
