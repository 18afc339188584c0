#include "workspace/search/search_worker.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/search_pattern.h"
#include "workspace/human_edit/strict_utf8.h"
#include "workspace/ignore/gitignore_rules.h"
#include "workspace/layout/path_key.h"

#include <QThread>

namespace varnel::workspace {

namespace {

// A file under an excluded folder stays excluded even when a later "!" rule names the file itself.
bool isExcluded(const GitignoreRules& rules, const QString& key)
{
    if (rules.isEmpty())
        return false;
    qsizetype slash = key.indexOf(u'/');
    while (slash >= 0) {
        if (rules.isIgnored(key.left(slash), true))
            return true;
        slash = key.indexOf(u'/', slash + 1);
    }
    return rules.isIgnored(key, false);
}

// Whether a scan of the whole text can stand in for the line-by-line scan in finding the first line
// that may hold a match: true when every match inside a line is also a match of the same expression
// in the whole text, which anchors and look-arounds of a query could break. The whole-word wrapper
// keeps it, since "\n" is one of its boundary characters.
bool mayScanWholeText(const SearchJob& job)
{
    if (!job.isRegex)
        return true;
    return !job.query.contains(u'^') && !job.query.contains(u'$') && !job.query.contains(QStringLiteral("(?"));
}

} // namespace

void SearchWorker::searchText(const QRegularExpression& pattern, bool canSkipLines, const QString& key, const QString& text)
{
    const QStringView all(text);
    bool first = true;
    qint64 lineNumber = 1;
    qsizetype lineStart = 0;
    while (true) {
        if (canSkipLines) {
            // The leftmost match in the whole text starts on the first line that can hold one.
            const QRegularExpressionMatch ahead = pattern.match(all, lineStart);
            if (!ahead.hasMatch())
                return;
            const qsizetype at = ahead.capturedStart(0);
            for (qsizetype newline = all.indexOf(u'\n', lineStart); newline >= 0 && newline < at;
                 newline = all.indexOf(u'\n', lineStart)) {
                lineStart = newline + 1;
                ++lineNumber;
            }
        }
        qsizetype lineEnd = all.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = all.size();
        const QStringView line = all.mid(lineStart, lineEnd - lineStart);
        qsizetype offset = 0;
        while (offset <= line.size()) {
            const QRegularExpressionMatch match = pattern.match(line, offset);
            if (!match.hasMatch())
                break;
            if (first) {
                emit file();
                first = false;
            }
            const qsizetype start = match.capturedStart(0);
            const qsizetype length = match.capturedLength(0);
            emit hit(SearchHit{key, lineNumber, qint64(start) + 1, line.toString(), qint64(length)});
            offset = length == 0 ? start + 1 : start + length;
            // PCRE2 works in code points: never resume between the halves of a surrogate pair.
            if (offset < line.size() && offset > 0 && line.at(offset).isLowSurrogate() && line.at(offset - 1).isHighSurrogate())
                ++offset;
        }
        if (lineEnd >= all.size())
            return;
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
}

void SearchWorker::start()
{
    SearchWorker* worker = this;
    QThread* thread = QThread::create([worker] { worker->run(); });
    // Queued to the owning thread after the worker's own signals, so nothing is delivered late.
    QObject::connect(thread, &QThread::finished, worker, [worker, thread] {
        thread->wait();
        thread->deleteLater();
        worker->deleteLater();
    });
    thread->start();
}

void SearchWorker::run()
{
    try {
        const QRegularExpression pattern = core::searchPatternOf(job_.query, job_.isRegex, job_.matchCase, job_.wholeWord);
        const bool canSkipLines = mayScanWholeText(job_);
        QList<GitignoreRule> excludeRules;
        for (const QString& exclude : job_.excludes)
            excludeRules.append(GitignoreRule::parse(exclude));
        const GitignoreRules excludes(std::move(excludeRules));

        QList<QString> kept;
        for (const QString& path : job_.files)
            if (!isExcluded(excludes, toRelativePathKey(path)))
                kept.append(path);
        emit excluded(job_.files.size() - kept.size());

        for (const QString& relative : kept) {
            std::variant<QString, Utf8DecodeError> decoded = Utf8DecodeError{};
            try {
                decoded = decodeStrictUtf8(varnel::posix::readFile(job_.root + u'/' + relative));
            } catch (const varnel::FileSystemError&) {
            }
            const QString* text = std::get_if<QString>(&decoded);
            if (!text) {
                emit skipped();
                continue;
            }
            searchText(pattern, canSkipLines, toRelativePathKey(relative), *text);
        }
        emit done();
    } catch (const std::exception& error) {
        emit failed(varnel::errorText(error));
    }
}

} // namespace varnel::workspace
