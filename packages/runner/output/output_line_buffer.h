#pragma once
// The line buffer every run-output parser keeps: chunks are joined to the unfinished line and cut at
// each CR and each LF; the unfinished rest is kept, bounded to its last characters (16,384 unless
// told). Lines that lie whole inside a chunk are handed over as views of it, without a copy, since
// most chunks of a busy run are many short lines.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <utility>

namespace varnel::runner {

class OutputLineBuffer {
public:
    static constexpr qsizetype carryOverLimit = 16384;

    explicit OutputLineBuffer(qsizetype limit = carryOverLimit) : limit_(limit) {}

    // Calls `onLine(QStringView)` with each line the chunk completes, in order (a CR LF pair gives one
    // empty line); the view lives until `onLine` returns.
    template <class OnLine>
    void add(QStringView chunk, OnLine&& onLine)
    {
        qsizetype start = 0;
        qsizetype lineFeed = chunk.indexOf(u'\n');
        qsizetype carriageReturn = chunk.indexOf(u'\r');
        while (lineFeed >= 0 || carriageReturn >= 0) {
            const qsizetype end = lineFeed < 0 ? carriageReturn
                                               : (carriageReturn < 0 ? lineFeed : std::min(lineFeed, carriageReturn));
            if (carry_.isEmpty()) {
                onLine(chunk.mid(start, end - start));
            } else {
                carry_ += chunk.mid(start, end - start);
                const QString line = std::exchange(carry_, QString());
                onLine(QStringView(line));
            }
            start = end + 1;
            if (end == lineFeed)
                lineFeed = chunk.indexOf(u'\n', start);
            else
                carriageReturn = chunk.indexOf(u'\r', start);
        }
        carry_ += chunk.mid(start);
        if (carry_.size() > limit_)
            carry_ = carry_.right(limit_);
    }

    const QString& carryOver() const { return carry_; }

private:
    qsizetype limit_;
    QString carry_;
};

// Whether `text` holds `needle`, through a matcher made once for the needle: the run-output parsers ask
// this of every line before any pattern, and most lines hold none of their words.
bool containsText(QStringView text, const class QStringMatcher& needle);
// Whether `text` holds "://", which every address has.
bool containsSchemeMark(QStringView text);

// `text` without ANSI control sequences (ESC "[" parameters, intermediates and a final byte): the
// text itself when it holds no ESC, else the cleaned copy kept in `storage`.
QStringView withoutAnsi(QStringView text, QString& storage);
QString withoutAnsi(const QString& text);

} // namespace varnel::runner
