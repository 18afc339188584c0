/*
 * Gathers a project's Markdown and graph file into one corpus, as a coroutine on the caller's
 * thread. A read lists candidates folder by folder, sorts them by priority, examines them one at a
 * time up to the source limit, sends its last report, and only then fetches the graph file on a
 * worker thread. The state sits in one object made for a single read: listing and examining fill
 * it, and each report copies it. A document that cannot be used costs only itself, while a top
 * folder that cannot be listed ends the read.
 */
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"

#include "base/posix_file.h"
#include "knowledge_graph/corpus/bounded_file_read.h"
#include "knowledge_graph/corpus/knowledge_limits.h"
#include "knowledge_graph/corpus/knowledge_logging.h"
#include "knowledge_graph/corpus/thread_task.h"
#include "workspace/human_edit/strict_utf8.h"

#include <algorithm>
#include <cerrno>
#include <deque>

namespace varnel::knowledge_graph {

namespace {

using posix::EntryType;

// Looks at the path itself, so a symbolic link shows up as a link and fails the file and directory
// tests of the callers.
EntryType typeAt(const QString& path) { return posix::statNoFollow(path).type; }

// A folder that the reader may not open, or whose path is too long to name, is one folder's failure,
// not the project's: an attacker with write access to docs/ could otherwise stop every knowledge read.
bool isUnlistable(const FileSystemError& error)
{
    if (!error.osError())
        return false;
    // Any other code, EIO for instance, makes listMarkdown rethrow and so ends the whole read.
    const int code = error.osError()->code;
    return code == EACCES || code == EPERM || code == ENAMETOOLONG || code == ELOOP;
}

bool isMarkdownName(const QString& name)
{
    // A dot at position 0 does not count, so a file named just ".md" is refused, while "Notes.MD"
    // passes.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && name.mid(dot).toLower() == u".md";
}

// The reading rank: lower ranks are read first and so are the last to fall to the source limit.
// What is neither a root file nor under docs/ comes from .varnel/knowledge/ and ranks 3.
int priority(const QString& path)
{
    if (path == u"README.md")
        return 0;
    if (path == u"AGENTS.md")
        return 1;
    return path.startsWith(u"docs/") ? 2 : 3;
}

// True when any prefix of the relative path, the file itself included, is a symbolic link.
bool linkOnTheWay(const QString& root, const QString& relative)
{
    // For "docs/a/b.md" this tests root/docs, root/docs/a and root/docs/a/b.md; the root itself is
    // not tested.
    QString prefix = root;
    for (const QString& segment : relative.split(u'/')) {
        prefix += u'/' + segment;
        if (typeAt(prefix) == EntryType::link)
            return true;
    }
    return false;
}

struct GraphFile {
    GraphifyStatus status = GraphifyStatus::absent;
    std::optional<QByteArray> text;
};

GraphFile readGraphFile(const QString& path)
{
    try {
        BoundedFileRead read = readBoundedFile(path, maxGraphifyFileBytes);
        switch (read.outcome) {
        case BoundedFileRead::Outcome::notRegular:
            return {GraphifyStatus::absent, std::nullopt};
        case BoundedFileRead::Outcome::tooLarge:
            return {GraphifyStatus::tooLarge, std::nullopt};
        case BoundedFileRead::Outcome::read:
            break;
        }
        if (!workspace::isStrictUtf8(read.bytes.constData(), read.bytes.size())) {
            qCInfo(lcKnowledgeGraph) << "graph file is not UTF-8";
            return {GraphifyStatus::unreadable, std::nullopt};
        }
        // At this point merged says only that the bytes were read and are strict UTF-8; nothing
        // here has parsed them.
        return {GraphifyStatus::merged, std::move(read.bytes)};
    } catch (const FileSystemError& error) {
        qCInfo(lcKnowledgeGraph).noquote() << "graph file unreadable:" << error.text();
        return {GraphifyStatus::unreadable, std::nullopt};
    }
}

// Up to 32 MiB read and checked off the caller's thread, so its window keeps painting.
QCoro::Task<GraphFile> readGraphFileElsewhere(QString path)
{
    // Shared with the work, so the worker still has a place to write if this coroutine is
    // destroyed while it waits.
    auto file = std::make_shared<GraphFile>();
    // Named, not a temporary: GCC 12 destroys a temporary argument of an awaited call twice.
    std::function<void()> read = [path, file] { *file = readGraphFile(path); };
    co_await runOnOwnThread(std::move(read));
    co_return std::move(*file);
}

class CorpusRead {
public:
    CorpusRead(QString root, KnowledgeCorpusReader::ProgressCallback onProgress, KnowledgeCorpusReader::CurrentTest isCurrent)
        : root_(std::move(root)), onProgress_(std::move(onProgress)), isCurrent_(std::move(isCurrent)) {}

    QCoro::Task<KnowledgeCorpus> run()
    {
        check();
        for (const QString& name : {QStringLiteral("README.md"), QStringLiteral("AGENTS.md")})
            if (typeAt(absolute(name)) == EntryType::file)
                candidates_.append(name);
        if (typeAt(absolute(QStringLiteral("docs"))) == EntryType::directory)
            co_await listMarkdown(QStringLiteral("docs"));
        // Both levels are tested because a look at the full path refuses a link only in its last
        // part; a linked .varnel would otherwise be followed.
        if (typeAt(absolute(QStringLiteral(".varnel"))) == EntryType::directory
            && typeAt(absolute(QStringLiteral(".varnel/knowledge"))) == EntryType::directory)
            co_await listMarkdown(QStringLiteral(".varnel/knowledge"));
        // Plain path order would put .varnel/knowledge/a.md before README.md; the rank decides
        // first, and the path only within a rank.
        std::stable_sort(candidates_.begin(), candidates_.end(), [](const QString& a, const QString& b) {
            const int pa = priority(a), pb = priority(b);
            return pa != pb ? pa < pb : a < b;
        });

        report(false);
        for (const QString& candidate : std::as_const(candidates_)) {
            check();
            // The limit counts sources, not candidates, so a skipped file uses up no place: with
            // 301 candidates of which two are skipped, all are examined and 299 kept.
            if (sources_.size() >= maxKnowledgeSources)
                break;
            const bool added = co_await examine(candidate);
            if (!added)
                skipped_.insert(candidate);
            ++done_;
            report(false);
        }
        // Completion here covers the Markdown only; the graph file is read afterwards and has no
        // report of its own.
        report(true);

        check();
        GraphFile graph = co_await readGraphFile();
        check();
        KnowledgeCorpus corpus{.sources = sources_, .graphifyText = std::move(graph.text), .graphifyStatus = graph.status};
        // Reports keep the reading order; the corpus promises path order, so its own list is
        // sorted again.
        std::stable_sort(corpus.sources.begin(), corpus.sources.end(),
                         [](const KnowledgeSource& a, const KnowledgeSource& b) { return a.path < b.path; });
        co_return corpus;
    }

private:
    QString absolute(const QString& relative) const { return root_ + u'/' + relative; }

    void check() const
    {
        // Without a test the read counts as current throughout.
        if (isCurrent_ && !isCurrent_())
            throw KnowledgeReadCancelled();
    }

    void report(bool complete) const
    {
        // Comes before the callback test, so a stale read stops here whether or not anyone
        // listens, and no stale report goes out.
        check();
        if (!onProgress_)
            return;
        // Exactly 300 sources out of 300 candidates is not limited, since done_ has reached the
        // end; 300 sources with five candidates left is.
        const bool limited = complete && sources_.size() >= maxKnowledgeSources && done_ < candidates_.size();
        onProgress_(KnowledgeReadProgress{.candidates = candidates_, .done = done_, .sources = sources_,
                                          .skipped = skipped_, .unlistedFolders = unlistedFolders_,
                                          .readComplete = complete, .limited = limited});
    }

    // Breadth first, one awaited listing per folder; links are entries, never folders to enter.
    QCoro::Task<void> listMarkdown(const QString& top)
    {
        std::deque<QString> folders{top};
        while (!folders.empty()) {
            const QString folder = folders.front();
            folders.pop_front();
            // Listing runs on the caller's thread, so the event loop gets a turn before each
            // folder.
            co_await yieldToEventLoop();
            QList<posix::NamedEntry> entries;
            try {
                entries = posix::listEntries(absolute(folder));
            } catch (const FileSystemError& error) {
                // The top folders' own listing failures still end the read.
                if (folder == top || !isUnlistable(error))
                    throw;
                qCWarning(lcKnowledgeGraph).noquote() << "folder left out of the knowledge read:" << error.text();
                unlistedFolders_.append(folder);
                continue;
            }
            // Sorting by name fixes the order in which folders are visited, and with it the order
            // of unlistedFolders_.
            std::sort(entries.begin(), entries.end(),
                      [](const posix::NamedEntry& a, const posix::NamedEntry& b) { return a.name < b.name; });
            for (const posix::NamedEntry& entry : std::as_const(entries)) {
                check();
                const QString relative = folder + u'/' + entry.name;
                if (entry.type == EntryType::directory)
                    folders.push_back(relative);
                else if (entry.type == EntryType::file && isMarkdownName(entry.name))
                    candidates_.append(relative);
            }
        }
    }

    // True when the candidate became a source.
    QCoro::Task<bool> examine(const QString& relative)
    {
        try {
            // Tested again here because the event loop has run since the listing, and a folder on
            // the way may have become a link.
            if (linkOnTheWay(root_, relative))
                co_return false;
            BoundedFileRead read = readBoundedFile(absolute(relative), maxMarkdownFileBytes);
            co_await yieldToEventLoop();
            if (read.outcome != BoundedFileRead::Outcome::read)
                co_return false;
            auto decoded = workspace::decodeStrictUtf8(read.bytes);
            if (std::holds_alternative<workspace::Utf8DecodeError>(decoded))
                co_return false;
            // The last test before the source is kept. KnowledgeReadCancelled derives straight
            // from VarnelError, so neither handler below turns it into a skipped file.
            check();
            QString text = std::get<QString>(std::move(decoded));
            // Qt makes room for one character per byte; text with Korean in it needs a third of that,
            // and a corpus is kept for as long as its project is open.
            text.squeeze();
            sources_.append(KnowledgeSource{relative, std::move(text)});
            co_return true;
        } catch (const FileSystemError&) {
            co_return false;
        } catch (const FormatError&) {
            co_return false;
        }
    }

    QCoro::Task<GraphFile> readGraphFile() const
    {
        // The folder and the file are tested separately, as for .varnel; if either is missing or a
        // link, the default result says absent.
        if (typeAt(absolute(QStringLiteral("graphify-out"))) != EntryType::directory
            || typeAt(absolute(QStringLiteral("graphify-out/graph.json"))) != EntryType::file)
            co_return GraphFile{};
        co_return co_await readGraphFileElsewhere(absolute(QStringLiteral("graphify-out/graph.json")));
    }

    const QString root_;
    const KnowledgeCorpusReader::ProgressCallback onProgress_;
    const KnowledgeCorpusReader::CurrentTest isCurrent_;
    QList<QString> candidates_;
    QList<KnowledgeSource> sources_;
    QSet<QString> skipped_;
    QList<QString> unlistedFolders_;
    // Candidates examined, skipped ones included.
    qsizetype done_ = 0;
};

} // namespace

QCoro::Task<KnowledgeCorpus> KnowledgeCorpusReader::read(QString directory, ProgressCallback onProgress,
                                                          CurrentTest isCurrent) const
{
    // Lives in this coroutine's frame, so it outlasts run(), which uses its members across every
    // wait.
    CorpusRead read(std::move(directory), std::move(onProgress), std::move(isCurrent));
    co_return co_await read.run();
}

} // namespace varnel::knowledge_graph
