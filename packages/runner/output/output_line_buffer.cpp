#include "runner/output/output_line_buffer.h"

#include <QStringMatcher>

namespace varnel::runner {

namespace {

// The length of the control sequence at `at` (ESC "[", parameters 0x30-0x3F, intermediates 0x20-0x2F,
// a final byte 0x40-0x7E), or 0 when none begins there.
qsizetype sequenceAt(QStringView text, qsizetype at)
{
    if (at + 1 >= text.size() || text[at + 1] != u'[')
        return 0;
    qsizetype i = at + 2;
    while (i < text.size() && text[i].unicode() >= 0x30 && text[i].unicode() <= 0x3f)
        ++i;
    while (i < text.size() && text[i].unicode() >= 0x20 && text[i].unicode() <= 0x2f)
        ++i;
    if (i < text.size() && text[i].unicode() >= 0x40 && text[i].unicode() <= 0x7e)
        return i + 1 - at;
    return 0;
}

} // namespace

QStringView withoutAnsi(QStringView text, QString& storage)
{
    qsizetype escape = text.indexOf(QChar(0x1b));
    if (escape < 0)
        return text;
    storage.clear();
    storage.reserve(text.size());
    qsizetype copied = 0;
    for (; escape >= 0; escape = text.indexOf(QChar(0x1b), escape + 1)) {
        const qsizetype length = sequenceAt(text, escape);
        if (length == 0)
            continue;
        storage += text.mid(copied, escape - copied);
        copied = escape + length;
        escape = copied - 1;
    }
    storage += text.mid(copied);
    return storage;
}

bool containsText(QStringView text, const QStringMatcher& needle)
{
    return needle.indexIn(text) >= 0;
}

bool containsSchemeMark(QStringView text)
{
    // A colon is found by the vectorised character search; only a colon's neighbours are compared.
    for (qsizetype at = text.indexOf(u':'); at >= 0 && at + 2 < text.size(); at = text.indexOf(u':', at + 1)) {
        if (text[at + 1] == u'/' && text[at + 2] == u'/')
            return true;
    }
    return false;
}

QString withoutAnsi(const QString& text)
{
    QString storage;
    return withoutAnsi(QStringView(text), storage).toString();
}

} // namespace varnel::runner
