#include "workspace/search/search_worker.h"

#include "base/failures.h"
#include "workspace/human_edit/strict_utf8.h"
#include "workspace/ignore/gitignore_rules.h"
#include "workspace/layout/path_key.h"
#include "workspace/search/byte_pattern.h"
#include "workspace/search/file_bytes.h"
#include "workspace/search/search_file_queue.h"
#include "workspace/search/utf8_bytes.h"

#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cstring>

namespace varnel::workspace {

namespace {

// A file under an excluded folder stays excluded even when a later "!" rule names the file itself.
bool isExcluded(const GitignoreRules& rules, const QString& key)
{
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

// A byte-order mark stays U+FEFF, as in the strictly decoded file.
QString decodeLine(const char* line, qsizetype size)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(line, size));
}

} // namespace

void SearchWorker::searchBytes(BytePattern& pattern, bool canSkipLines, const QString& relative, const char* data, qsizetype size)
{
    QString key;
    QList<SearchHit> hits;
    bool firstOfFile = true;
    auto send = [&] {
        if (hits.isEmpty())
            return;
        emit found(hits, firstOfFile);
        firstOfFile = false;
        hits.clear();
    };
    qint64 lineNumber = 1;
    qsizetype lineStart = 0;
    while (true) {
        if (canSkipLines) {
            // The leftmost match in the whole text starts on the first line that can hold one.
            const std::optional<ByteMatch> ahead = pattern.find(data, size, lineStart);
            if (!ahead)
                return send();
            if (const auto* newline = static_cast<const char*>(::memrchr(data + lineStart, '\n', size_t(ahead->start - lineStart)))) {
                lineNumber += std::count(data + lineStart, newline + 1, '\n');
                lineStart = newline + 1 - data;
            }
        }
        const auto* newline = static_cast<const char*>(std::memchr(data + lineStart, '\n', size_t(size - lineStart)));
        const char* line = data + lineStart;
        const qsizetype length = (newline ? newline - data : size) - lineStart;

        QString lineText;
        bool decoded = false;
        qsizetype measuredBytes = 0, measuredUnits = 0;
        qsizetype offset = 0;
        while (offset <= length) {
            const std::optional<ByteMatch> match = pattern.find(line, length, offset);
            if (!match)
                break;
            if (key.isNull())
                key = toRelativePathKey(relative);
            if (!decoded) {
                lineText = decodeLine(line, length);
                decoded = true;
            }
            measuredUnits += utf16Length(line + measuredBytes, match->start - measuredBytes);
            measuredBytes = match->start;
            hits.append(SearchHit{key, lineNumber, qint64(measuredUnits) + 1, lineText,
                                  qint64(utf16Length(line + match->start, match->end - match->start))});
            if (hits.size() == kHitsPerSlice)
                send();
            // After an empty match the search resumes one character (never half of one) later.
            offset = match->end > match->start ? match->end
                   : match->start < length     ? match->start + utf8SequenceLength(uchar(line[match->start]))
                                               : length + 1;
        }
        if (!newline)
            return send();
        lineStart = newline + 1 - data;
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
        BytePattern pattern(job_.query, job_.isRegex, job_.matchCase, job_.wholeWord);
        const bool canSkipLines = mayScanWholeText(job_);
        QList<GitignoreRule> excludeRules;
        for (const QString& exclude : job_.excludes)
            excludeRules.append(GitignoreRule::parse(exclude));
        const GitignoreRules excludes(std::move(excludeRules));

        qint64 excludedCount = 0, skippedCount = 0;
        TreeFileReader reader(job_.root);
        QByteArray bytes;
        QList<QString> paths;
        while (files_->take(paths)) {
            for (const QString& relative : std::as_const(paths)) {
                if (!excludes.isEmpty() && isExcluded(excludes, toRelativePathKey(relative))) {
                    ++excludedCount;
                    continue;
                }
                if (!reader.read(relative, bytes) || !isStrictUtf8(bytes.constData(), bytes.size())) {
                    ++skippedCount;
                    continue;
                }
                searchBytes(pattern, canSkipLines, relative, bytes.constData(), bytes.size());
            }
        }
        emit done(skippedCount, excludedCount);
    } catch (const std::exception& error) {
        emit failed(varnel::errorText(error));
    }
}

} // namespace varnel::workspace
