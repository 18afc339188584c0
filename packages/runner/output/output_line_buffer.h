#pragma once
// The line buffer every run-output parser keeps: chunks are joined to the unfinished line and cut at
// each CR and each LF; the unfinished rest is kept, bounded to its last 16,384 characters.

#include <QList>
#include <QString>
#include <QStringView>

namespace varnel::runner {

class OutputLineBuffer {
public:
    static constexpr qsizetype carryOverLimit = 16384;

    // The lines the chunk completes, in order (a CR LF pair gives one empty line).
    QList<QString> add(QStringView chunk);
    const QString& carryOver() const { return carry_; }

private:
    QString carry_;
};

// `text` without ANSI control sequences (ESC "[" parameters, intermediates and a final byte).
QString withoutAnsi(const QString& text);

} // namespace varnel::runner
