#include "runner/output/output_line_buffer.h"

#include <QRegularExpression>

namespace varnel::runner {

QList<QString> OutputLineBuffer::add(QStringView chunk)
{
    QList<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk[i];
        if (c != u'\n' && c != u'\r')
            continue;
        if (carry_.isEmpty()) {
            lines.append(chunk.mid(start, i - start).toString());
        } else {
            carry_ += chunk.mid(start, i - start);
            lines.append(std::exchange(carry_, QString()));
        }
        start = i + 1;
    }
    carry_ += chunk.mid(start);
    if (carry_.size() > carryOverLimit)
        carry_ = carry_.right(carryOverLimit);
    return lines;
}

QString withoutAnsi(const QString& text)
{
    if (!text.contains(QChar(0x1b)))
        return text;
    static const QRegularExpression ansi(QStringLiteral("\x1b\\[[0-?]*[ -/]*[@-~]"));
    QString out = text;
    return out.remove(ansi);
}

} // namespace varnel::runner
