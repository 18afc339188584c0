/*
 * Replaces matches file by file in a coroutine: open the file, find its document, rewrite the text
 * line by line, set it and save. Each step is awaited before the next, and a failure adds an entry
 * to the report and moves on to the next path. The paths, pattern, replacement and callbacks are
 * taken by value, so they live in the coroutine's frame across its suspensions.
 */
#include "search_app/search/replace_all_in_buffers.h"

#include "core/domain/search_pattern.h"

namespace varnel::search_app {

namespace {

QString replaceMatchesInLine(const QString& line, const QRegularExpression& pattern, bool preserveCase,
                             const QString& replacement)
{
    QString out;
    bool matched = false;
    // `copied` is the end of the text already dealt with, `offset` where the next search starts.
    // After an empty match `offset` runs ahead, and the character stepped over is copied on the
    // next round.
    qsizetype copied = 0;
    qsizetype offset = 0;
    // The end position counts too, so that an empty match there, as for `$`, is found.
    while (offset <= line.size()) {
        // Searches the whole line from an offset, not a cut-off rest, so lookbehind still sees the
        // text before it.
        const QRegularExpressionMatch match = pattern.match(line, offset);
        if (!match.hasMatch())
            break;
        matched = true;
        const qsizetype start = match.capturedStart();
        const qsizetype end = match.capturedEnd();
        out += QStringView(line).mid(copied, start - copied);
        out += preserveCase ? core::preserveCaseOf(match.captured(), replacement) : replacement;
        copied = end;
        // An empty match must move `offset` on or the loop would never end. `x*` on "ab" with "-"
        // matches at 0, 1 and 2 and gives "-a-b-"; the last step sets `offset` to 3 and ends the
        // loop.
        if (end > start)
            offset = end;
        else if (start == line.size())
            offset = start + 1;
        else
            offset = start + (line.at(start).isHighSurrogate() && start + 1 < line.size() && line.at(start + 1).isLowSurrogate() ? 2 : 1);
    }
    if (!matched)
        return line;
    out += QStringView(line).mid(copied);
    return out;
}

} // namespace

QString replaceMatchesByLine(const QString& text, const QRegularExpression& pattern, bool preserveCase,
                             const QString& replacement)
{
    QList<QString> lines = text.split(u'\n');
    for (QString& line : lines)
        line = replaceMatchesInLine(line, pattern, preserveCase, replacement);
    return lines.join(u'\n');
}

QCoro::Task<ReplaceAllReport> replaceAllInBuffers(FindOpenDocument find, EnsureDocumentOpen ensureOpen, QList<QString> paths,
                                                  QRegularExpression pattern, bool preserveCase, QString replacement,
                                                  SaveOpenDocument save)
{
    ReplaceAllReport report;
    for (const QString& path : paths) {
        bool opened = false;
        opened = co_await ensureOpen(path);
        if (!opened) {
            report.failures.append({path, QStringLiteral("파일을 읽지 못했습니다")});
            continue;
        }
        const std::shared_ptr<editor::EditorDocument> document = find(path);
        if (!document) {
            report.failures.append({path, QStringLiteral("버퍼를 찾지 못했습니다")});
            continue;
        }
        const QString text = document->text();
        const QString replaced = replaceMatchesByLine(text, pattern, preserveCase, replacement);
        // Unchanged text is neither set nor saved, and is not a failure.
        if (replaced == text)
            continue;
        document->controller().setText(replaced);
        core::HumanWriteResult result;
        result = co_await save(path);
        // The replaced text stays in the document when the save fails.
        if (const auto* failed = std::get_if<core::HumanWriteFailed>(&result))
            report.failures.append({path, failed->message});
    }
    co_return report;
}

} // namespace varnel::search_app
