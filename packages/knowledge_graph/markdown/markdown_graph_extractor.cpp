/*
 * Reads the document once, line by line, and gathers sections that become nodes, edges, and the
 * symbols named in code spans. In extract, bodyStart_ finds where the front matter ends, lines
 * outside fences go through the link patterns and resolve_, and a heading opens a section that
 * owns the text and mentions up to the next heading. Links also count on front matter lines;
 * headings and text do not. Nodes are made last, since a section's text and end line are complete
 * only then. The working state is local to one extract call.
 */
#include "knowledge_graph/markdown/markdown_graph_extractor.h"

#include "knowledge_graph/graph/knowledge_ids.h"
#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/markdown/markdown_patterns.h"
#include "workspace/human_edit/strict_utf8.h"

#include <algorithm>

namespace varnel::knowledge_graph {

namespace {

// In UTF-16 code units. A section takes whole lines until it reaches this size, so it can run over
// by part of a line; node() makes the exact cut.
constexpr qsizetype kSectionTextLimit = 4000;
// The front matter's closing marker must come within this many lines after the opening one.
constexpr qsizetype kFrontMatterLines = 200;

// Compared with the lower-cased result of extensionOf. A Markdown link with another extension is
// dropped, while a wiki link gets ".md" appended and is tried again.
const QSet<QString>& documentExtensions()
{
    static const QSet<QString> extensions{".md", ".mdx", ".qmd", ".markdown", ".rst", ".txt"};
    return extensions;
}

// A dotted code span ending in one of these names a file, not a symbol.
const QSet<QString>& fileExtensions()
{
    static const QSet<QString> extensions{
        ".md",   ".mdx",  ".qmd",  ".markdown", ".rst", ".txt",  ".c",     ".cc",    ".cpp",   ".cs",
        ".css",  ".dart", ".go",   ".gradle",   ".h",   ".hpp",  ".html",  ".java",  ".js",    ".json",
        ".jsx",  ".kt",   ".lock", ".m",        ".mm",  ".php",  ".py",    ".rb",    ".rs",    ".scala",
        ".sh",   ".sql",  ".swift", ".toml",    ".ts",  ".tsx",  ".xml",   ".yaml",  ".yml"};
    return extensions;
}

// Lines end at CR LF, LF or CR; a final terminator starts no further line.
QList<QString> splitLines(const QString& text)
{
    QList<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The first `limit` code units, one fewer when the cut would keep half a surrogate pair.
QString cutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // The text is longer than the limit here, so reading the unit at the cut is in range. With a
    // limit of 4000 and a pair at 3999 and 4000, 3999 units are kept.
    qsizetype end = limit;
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Each run of "%XX" escapes is one run of bytes that must be UTF-8; characters between them stay as
// they are. Nothing when a run is not UTF-8.
std::optional<QString> decodeUriComponent(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'%') {
            out.append(text.at(i++));
            continue;
        }
        // The whole run is gathered before decoding because one character may span several
        // escapes: "%ED%95%9C" is a single Hangul syllable, and none of its bytes is valid UTF-8
        // alone.
        QByteArray bytes;
        while (i + 2 < text.size() && text.at(i) == u'%' && isHexDigit(text.at(i + 1)) && isHexDigit(text.at(i + 2))) {
            bytes.append(char(text.mid(i + 1, 2).toUInt(nullptr, 16)));
            i += 3;
        }
        // No bytes means that the "%" is not followed by two hex digits; returning here also keeps
        // the outer loop from standing still on it.
        if (bytes.isEmpty())
            return std::nullopt;
        const auto decoded = workspace::decodeStrictUtf8(bytes);
        if (!std::holds_alternative<QString>(decoded))
            return std::nullopt;
        out += std::get<QString>(decoded);
    }
    return out;
}

// Lexical: "." and ".." resolved, repeated separators collapsed; a ".." above the start is kept.
QString normalizePath(const QString& path)
{
    // Most links need no work: no empty, "." or ".." segment.
    if (!path.isEmpty() && !path.startsWith(u'/') && !path.endsWith(u'/') && !path.contains(QStringLiteral("//"))
        && !path.contains(QStringLiteral("..")) && !path.startsWith(QStringLiteral("./")) && !path.contains(QStringLiteral("/./"))
        && !path.endsWith(QStringLiteral("/.")) && path != u".")
        return path;
    QList<QString> kept;
    for (const QString& segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        // A ".." removes the segment before it unless that is itself a kept "..": "docs/a/../b.md"
        // becomes "docs/b.md", while "../../b.md" stays as it is. Empty segments vanish, so a
        // leading slash does too, which resolve_ relies on for files at the root.
        if (segment == u".." && !kept.isEmpty() && kept.last() != u"..")
            kept.removeLast();
        else
            kept.append(segment);
    }
    return kept.join(u'/');
}

// The line, trimmed, begins with three backticks.
bool beginsFence(const QString& line)
{
    qsizetype at = 0;
    while (at < line.size() && isKnowledgeSpace(line.at(at)))
        ++at;
    return QStringView(line).mid(at).startsWith(u"```");
}

QString lastSegment(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// A segment that begins with its only dot has no extension.
QString extensionOf(const QString& path)
{
    const QString segment = lastSegment(path);
    const qsizetype dot = segment.lastIndexOf(u'.');
    // ".env" has its only dot at 0 and gives no extension, "a/b.MD" gives ".md". Only the last
    // segment is searched, so a dot in a folder name does not count.
    return dot <= 0 ? QString() : segment.mid(dot).toLower();
}

QString directoryOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace

// Collects the text under the page or one heading. The page's section ends at the first heading,
// so its text and end line cover only what comes before that.
class MarkdownGraphExtractor::Section {
public:
    Section(QString id, QString label, KnowledgeNodeKind kind, qint64 line)
        : id_(std::move(id)), label_(std::move(label)), kind_(kind), line_(line), endLine_(line) {}

    const QString& id() const { return id_; }

    void add(const QString& line, qint64 number)
    {
        if (isKnowledgeBlank(line)) {
            // Blank lines before the first text are dropped, later ones stay as paragraph breaks.
            // They do not move the end line, so trailing blank lines are not counted in the
            // section.
            if (!text_.isEmpty())
                text_ += u'\n';
            return;
        }
        // Moved before the size test, so the end line stays right for a section whose text is
        // already full.
        endLine_ = number;
        if (text_.size() < kSectionTextLimit) {
            text_ += line;
            text_ += u'\n';
        }
    }

    KnowledgeNode node(const QString& sourcePath) const
    {
        return KnowledgeNode{id_, label_, kind_, sourcePath, line_, endLine_,
                             cutText(knowledgeTrimmed(text_), kSectionTextLimit)};
    }

private:
    QString id_;
    QString label_;
    KnowledgeNodeKind kind_;
    qint64 line_;
    qint64 endLine_;
    QString text_;
};

// Gives the 0-based index of the first body line: with "---", "title: x", "---" it is 3. Without a
// closing marker in range the result is 0, and the opening "---" counts as ordinary body text.
qsizetype MarkdownGraphExtractor::bodyStart_(const QList<QString>& lines)
{
    if (lines.isEmpty() || knowledgeTrimmed(lines.first()) != u"---")
        return 0;
    for (qsizetype i = 1; i < lines.size() && i <= kFrontMatterLines; ++i) {
        const QString marker = knowledgeTrimmed(lines.at(i));
        if (marker == u"---" || marker == u"...")
            return i + 1;
    }
    return 0;
}

bool MarkdownGraphExtractor::external_(const QString& target)
{
    if (target.contains(QStringLiteral("://")))
        return true;
    const QString lower = target.toLower();
    return lower.startsWith(QStringLiteral("mailto:")) || lower.startsWith(QStringLiteral("tel:"))
        || lower.startsWith(QStringLiteral("//")) || lower.startsWith(QStringLiteral("data:"));
}

// Gives the known path that a link points to, or nothing. Paths are compared exactly, case
// included; only the extension test ignores case.
std::optional<QString> MarkdownGraphExtractor::resolve_(const QString& rawTarget, const QString& sourcePath,
                                                        const QSet<QString>& knownPaths,
                                                        const QHash<QString, QList<QString>>& byLastSegment, bool wikilink)
{
    QString target = knowledgeTrimmed(rawTarget);
    // Fragment and query are cut before decoding, so an escaped "%23" remains part of the file
    // name. A bare "#section" leaves an empty target and thus no edge.
    if (const qsizetype hash = target.indexOf(u'#'); hash >= 0)
        target.truncate(hash);
    if (const qsizetype query = target.indexOf(u'?'); query >= 0)
        target.truncate(query);
    target = knowledgeTrimmed(target);
    if (target.isEmpty() || external_(target))
        return std::nullopt;

    // Decoded only when each "%" starts a valid escape; otherwise, or when the bytes are not
    // UTF-8, the target is used as written.
    if (!wikilink && target.contains(u'%') && !detail::markdownPatterns().strayPercent.match(target).hasMatch()) {
        if (const auto decoded = decodeUriComponent(target)) {
            // Tested again because escapes can hide a scheme: "mailto%3Ax" is external only once
            // decoded.
            if (external_(*decoded))
                return std::nullopt;
            target = *decoded;
        }
    }

    QString extension = extensionOf(target);
    if (extension.isEmpty()) {
        target += QStringLiteral(".md");
        extension = QStringLiteral(".md");
    }
    if (!documentExtensions().contains(extension)) {
        if (!wikilink)
            return std::nullopt;
        // A dot in a page name looks like an extension: "v1.2" has ".2", so "v1.2.md" is tried.
        // The added extension is a document one, so this recurses only once.
        return resolve_(target + QStringLiteral(".md"), sourcePath, knownPaths, byLastSegment, true);
    }

    // A leading slash means the corpus root, anything else is relative to the source's folder:
    // "../b.md" in "docs/a.md" gives "b.md".
    const QString candidate = target.startsWith(u'/')
        ? normalizePath(target.mid(1))
        : normalizePath(directoryOf(sourcePath) + u'/' + target);
    if (knownPaths.contains(candidate))
        return candidate;
    if (!wikilink)
        return std::nullopt;

    std::optional<QString> best;
    // The slash makes the match start at a segment border, so "b/setup.md" does not match
    // "ab/setup.md".
    const QString suffix = u'/' + target;
    // Every path equal to the target or ending with it shares its last segment.
    for (const QString& known : byLastSegment.value(lastSegment(target))) {
        if (known != target && !known.endsWith(suffix))
            continue;
        // The path with the fewest folders wins, then the smaller string: "docs/setup.md" beats
        // "a/b/setup.md". The candidates come from a QSet, whose order is not fixed, so without
        // the second rule a tie could resolve differently between runs.
        if (!best || known.count(u'/') < best->count(u'/')
            || (known.count(u'/') == best->count(u'/') && known < *best))
            best = known;
    }
    return best;
}

// Splits a code span into symbol names: "lib/a.cpp::Foo::bar()" gives Foo, bar with the path
// "lib/a.cpp", "foo.bar()" gives foo, bar without a path, and "main.py" gives nothing, being a
// file name.
std::optional<MarkdownGraphExtractor::Mention> MarkdownGraphExtractor::mention_(const QString& code)
{
    const QString content = knowledgeTrimmed(code);
    if (content.isEmpty() || hasKnowledgeSpace(content))
        return std::nullopt;
    const detail::MarkdownPatterns& patterns = detail::markdownPatterns();
    if (const auto match = patterns.pathMention.match(content); match.hasMatch())
        return Mention{match.captured(2).split(QStringLiteral("::")), match.captured(1)};
    const auto match = patterns.bareMention.match(content);
    if (!match.hasMatch())
        return std::nullopt;
    if (!content.contains(u'.'))
        return Mention{{match.captured(1)}, std::nullopt};
    if (fileExtensions().contains(u'.' + match.captured(1).toLower()))
        return std::nullopt;
    QString names = content;
    if (names.endsWith(QStringLiteral("()")))
        names.chop(2);
    return Mention{names.split(u'.'), std::nullopt};
}

MarkdownExtraction MarkdownGraphExtractor::extract(const KnowledgeSource& source, const QSet<QString>& knownPaths) const
{
    const detail::MarkdownPatterns& patterns = detail::markdownPatterns();
    const QString& path = source.path;
    const QList<QString> lines = splitLines(source.text);
    const qsizetype bodyStart = bodyStart_(lines);
    const QString fileId = KnowledgeIds::file(path);
    const QString stem = KnowledgeIds::stem(path);

    std::vector<Section> sections;
    // The page comes first, so sections.back() is valid from the first line on and text before any
    // heading has an owner.
    sections.emplace_back(fileId, lastSegment(path), KnowledgeNodeKind::page, 1);
    QSet<QString> usedIds{fileId};
    // Level and id of the open headings, outermost first, with strictly rising levels.
    QList<std::pair<int, QString>> headingStack;
    bool fenced = false;

    MarkdownExtraction result;
    QSet<QString> linkedPages;
    QSet<QString> takenMentions;
    QHash<QString, QList<QString>> byLastSegment;
    bool indexed = false;
    QHash<QString, QString> pageIds;

    const auto link = [&](const QString& target, bool wikilink) {
        if (target.isNull())
            return;
        // The index costs a pass over all known paths, so it is built at the first wiki link and
        // kept for the rest of the document.
        if (wikilink && !indexed) {
            for (const QString& known : knownPaths)
                byLastSegment[lastSegment(known)].append(known);
            indexed = true;
        }
        const auto resolved = resolve_(target, path, knownPaths, byLastSegment, wikilink);
        if (!resolved)
            return;
        auto known = pageIds.constFind(*resolved);
        if (known == pageIds.cend())
            known = pageIds.insert(*resolved, KnowledgeIds::file(*resolved));
        const QString& page = *known;
        // Each page gets at most one edge and a link to the document itself none. The edge starts
        // at the page even when the link stands under a heading.
        if (page == fileId || linkedPages.contains(page))
            return;
        linkedPages.insert(page);
        result.edges.append(KnowledgeEdge{fileId, page, QStringLiteral("references"), KnowledgeConfidence::extracted});
    };
    const auto mentionsIn = [&](const QString& text, const QString& owner, qint64 number) {
        if (!text.contains(u'`'))
            return;
        auto spans = patterns.codeSpan.globalMatch(text);
        while (spans.hasNext()) {
            const auto found = mention_(spans.next().captured(2));
            if (!found)
                continue;
            // One mention per owner, path and names: a repeat under the same heading is dropped,
            // under another heading it counts again. QChar(1) stands for "no path", and the names
            // hold no dot, so different mentions cannot share a key.
            const QString key = owner + QChar(0) + found->path.value_or(QString(QChar(1))) + QChar(0)
                + found->names.join(u'.');
            if (takenMentions.contains(key))
                continue;
            takenMentions.insert(key);
            result.mentions.append(MarkdownMention{number, found->names, owner, found->path, path});
        }
    };

    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        const qint64 number = index + 1;
        const bool inBody = index >= bodyStart;

        // Fences are handled before links and headings so that "# comment" in a code block opens
        // no section. An unclosed fence makes the rest of the file plain text.
        if (beginsFence(line)) {
            fenced = !fenced;
            if (inBody)
                sections.back().add(line, number);
            continue;
        }
        if (fenced) {
            if (inBody)
                sections.back().add(line, number);
            continue;
        }

        for (const auto& match : detail::inlineLinkMatches(line))
            link(match.hasCaptured(1) ? match.captured(1) : match.captured(2), false);
        for (const auto& match : detail::wikilinkMatches(line))
            link(match.captured(1), true);
        if (line.contains(u'[')) {
            if (const auto match = patterns.referenceDefinition.match(line); match.hasMatch())
                link(match.hasCaptured(1) ? match.captured(1) : match.captured(2), false);
        }

        if (!inBody)
            continue;

        if (line.startsWith(u'#')) {
            if (const auto heading = patterns.heading.match(line); heading.hasMatch()) {
                const int level = int(heading.capturedLength(1));
                const QString title = knowledgeTrimmed(heading.captured(2));
                QString id = KnowledgeIds::make({stem, title});
                if (usedIds.contains(id))
                    id = KnowledgeIds::make({stem, title, QString::number(number)});
                usedIds.insert(id);
                sections.emplace_back(id, title, KnowledgeNodeKind::heading, number);
                // Closes headings of the same or a deeper level: with levels 1, 2, 3 open, a new
                // level 2 removes 3 and 2 and hangs under 1. With none left, the page is the
                // parent.
                while (!headingStack.isEmpty() && headingStack.last().first >= level)
                    headingStack.removeLast();
                const QString parent = headingStack.isEmpty() ? fileId : headingStack.last().second;
                result.edges.append(KnowledgeEdge{parent, id, QStringLiteral("contains"), KnowledgeConfidence::extracted});
                headingStack.append({level, id});
                mentionsIn(title, id, number);
                continue;
            }
        }
        // Also reached by lines such as "#tag", which lack the space that the heading pattern
        // needs.
        sections.back().add(line, number);
        mentionsIn(line, sections.back().id(), number);
    }

    result.nodes.reserve(qsizetype(sections.size()));
    for (const Section& section : sections)
        result.nodes.append(section.node(path));
    return result;
}

} // namespace varnel::knowledge_graph
