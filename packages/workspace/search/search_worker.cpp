#include "workspace/search/search_worker.h"

#include "core/base/failures.h"
#include "core/base/posix_file.h"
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

} // namespace

SearchWorker* SearchWorker::start(SearchJob job)
{
    auto* worker = new SearchWorker(std::move(job));
    QThread* thread = QThread::create([worker] { worker->run(); });
    // Queued to the owning thread after the worker's own signals, so nothing is delivered late.
    QObject::connect(thread, &QThread::finished, worker, [worker, thread] {
        thread->wait();
        thread->deleteLater();
        worker->deleteLater();
    });
    thread->start();
    return worker;
}

void SearchWorker::run()
{
    try {
        const QRegularExpression pattern = core::searchPatternOf(job_.query, job_.isRegex, job_.matchCase, job_.wholeWord);
        // Literal queries can rule a file out with one pass over the whole text: any per-line match
        // contains a match of the plain literal.
        const std::optional<QRegularExpression> literal =
            job_.isRegex ? std::nullopt : std::optional(core::searchPatternOf(job_.query, false, job_.matchCase, false));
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
                decoded = decodeStrictUtf8(core::posix::readFile(job_.root + u'/' + relative));
            } catch (const core::FileSystemError&) {
            }
            const QString* text = std::get_if<QString>(&decoded);
            if (!text) {
                emit skipped();
                continue;
            }
            if (literal && !literal->match(*text).hasMatch())
                continue;
            const QString key = toRelativePathKey(relative);
            const QStringView all(*text);
            bool first = true;
            qint64 lineNumber = 0;
            qsizetype lineStart = 0;
            while (lineStart <= all.size()) {
                qsizetype lineEnd = all.indexOf(u'\n', lineStart);
                if (lineEnd < 0)
                    lineEnd = all.size();
                ++lineNumber;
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
                    if (offset < line.size() && line.at(offset).isLowSurrogate() && offset > 0 && line.at(offset - 1).isHighSurrogate())
                        ++offset;
                }
                lineStart = lineEnd + 1;
            }
        }
        emit done();
    } catch (const std::exception& error) {
        emit failed(core::errorText(error));
    }
}

} // namespace varnel::workspace
