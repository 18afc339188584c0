/*
 * Builds the project's texts from one seeded random stream: first the Markdown documents, then the
 * graph JSON, then the questions. A node's label, kind and source file follow from its number
 * alone, so documents can mention nodes before the graph file is written. The node count and the
 * list of document paths must be set before any text is made, since mentions and links pick from
 * them. Every draw moves the shared stream, so an added or reordered draw changes the text made
 * after it.
 */
#include "knowledge_graph/testing/knowledge_bench_corpus.h"

#include "knowledge_graph/corpus/knowledge_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

namespace varnel::knowledge_graph::testing {

namespace {

// These words reach the graph's JSON unescaped, so none may hold a quote or a backslash. The 16 in
// symbol() is this list's length: the verb changes after each full round of nouns.
const QList<QString> englishWords{"config", "parser", "session", "render", "cache", "index", "token", "worker",
                                  "graph", "layout", "theme", "server", "client", "buffer", "module", "query"};
const QList<QString> koreanWords{"설정", "구성", "세션", "렌더링", "캐시", "색인", "토큰", "작업자",
                                 "그래프", "배치", "테마", "서버", "클라이언트", "버퍼", "모듈", "질의"};
const QList<QString> koreanParticles{"을", "를", "이", "가", "은", "는", "에서", "으로", "의", "와"};
const QList<QString> verbs{"parse", "load", "build", "render", "fetch", "update", "resolve", "apply", "merge", "index"};
// Titles that recur across and within files, so heading ids need their line numbers.
const QList<QString> repeatedTitles{"Overview", "Examples", "개요", "예시", "Notes", "참고"};
// Labels several code nodes share: mentions of them settle on no node.
const QList<QString> sharedLabels{"build()", ".build()", "render()", "dispose", "init()"};
const QList<QString> relations{"calls", "imports", "contains", "references", "inherits", "uses"};

struct Writer {
    quint32 seed;
    double scale;
    QRandomGenerator random;
    QString root;
    qsizetype nodeCount = 0;
    QList<QString> documents;

    int below(int bound) { return int(random.bounded(bound)); }
    template <class T>
    const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

    // Two of every 50 nodes are not code: 7, 57, 107 and so on are rationales, and 23, 73, 123 and
    // so on are documents.
    bool isCode(qsizetype j) const { return j % 50 != 7 && j % 50 != 23; }
    bool isShared(qsizetype j) const { return j % 97 == 3; }
    // Node 37 is buildIndex37: noun 37 % 16 = 5 and verb 37 / 16 = 2. The number at the end keeps
    // symbols unique.
    QString symbol(qsizetype j) const
    {
        const QString noun = englishWords[j % englishWords.size()];
        return verbs[(j / 16) % verbs.size()] + noun.at(0).toUpper() + noun.mid(1) + QString::number(j);
    }
    QString label(qsizetype j) const
    {
        // Checked first, so node 100 is .build() and not a name of its own: 100 % 97 = 3 makes it
        // shared, and 100 / 97 = 1 picks the second shared label.
        if (isShared(j))
            return sharedLabels[(j / 97) % sharedLabels.size()];
        // Three spellings of a name: node 14 is .parseModule14(), node 37 is buildIndex37() and
        // node 12 is plain parseClient12.
        switch (j % 7) {
        case 0: return u'.' + symbol(j) + QStringLiteral("()");
        case 1:
        case 2: return symbol(j) + QStringLiteral("()");
        default: return symbol(j);
        }
    }
    // Of every 20 nodes 3 have a vendor path, 5 an absolute path under the root and 12 a relative
    // one. Node 825 has 825 % 20 = 5 and gets the root followed by /src/m25/f2.py.
    QString sourceFile(qsizetype j) const
    {
        const QString relative = QStringLiteral("src/m%1/f%2.py").arg(j % 400).arg((j / 400) % 10);
        switch (j % 20) {
        case 0: case 1: case 2: return QStringLiteral("/opt/vendor/lib%1/x.py").arg(j % 40);
        case 3: case 4: case 5: case 6: case 7: return root + u'/' + relative;
        default: return relative;
        }
    }

    // A word in either language; Korean ones carry a particle now and then.
    QString word()
    {
        if (below(3) == 0)
            return pick(koreanWords) + (below(2) ? pick(koreanParticles) : QString());
        return pick(englishWords);
    }

    QString inlineCode()
    {
        const qsizetype j = below(int(nodeCount));
        // Half of the mentions name a node directly. The others are split evenly between a shared
        // label, a name that no node has, and a path with a symbol.
        switch (below(6)) {
        case 0: return QStringLiteral("`%1`").arg(pick(sharedLabels));
        case 1: return QStringLiteral("`missing%1()`").arg(below(1000));
        // The graph file may give this path under the root, while a document names it from the
        // root: node 825 is written src/m25/f2.py::loadLayout825.
        case 2: return QStringLiteral("`%1::%2`").arg(QString(sourceFile(j)).remove(root + u'/'), symbol(j));
        default: return QStringLiteral("`%1`").arg(isCode(j) && !isShared(j) ? label(j) : symbol(j));
        }
    }

    QString relativeTo(const QString& from, const QString& to) const
    {
        return QDir(QFileInfo(from).path()).relativeFilePath(to);
    }

    QString link(const QString& from)
    {
        const QString to = pick(documents);
        QString encoded = to;
        // Release notes have blanks in their names, and a bare Markdown link target ends at a
        // blank. The form in angle brackets below takes the path as it is.
        encoded.replace(u' ', QStringLiteral("%20"));
        const QString name = QFileInfo(to).completeBaseName();
        switch (below(11)) {
        case 0: return QStringLiteral("[see](%1)").arg(relativeTo(from, encoded));
        case 1: return QStringLiteral("[here](./%1#%2)").arg(relativeTo(from, encoded), pick(englishWords));
        case 2: return QStringLiteral("[root](/%1)").arg(encoded);
        case 3: return QStringLiteral("[[%1|%2]]").arg(name, pick(koreanWords));
        case 4: return QStringLiteral("[[%1#%2]]").arg(name, pick(repeatedTitles));
        case 5: return QStringLiteral("![diagram](images/%1.png)").arg(below(50));
        case 6: return QStringLiteral("[site](https://example.com/%1.md)").arg(pick(englishWords));
        // A link that finds nothing: the folder above a document's own holds no generated document
        // of that name.
        case 7: return QStringLiteral("[up](../%1)").arg(QFileInfo(encoded).fileName());
        case 8: return QStringLiteral("[mail](mailto:team@example.com)");
        default: return QStringLiteral("[doc](<%1> \"%2\")").arg(relativeTo(from, to), pick(englishWords));
        }
    }

    QString section(const QString& path, int bytes)
    {
        QString text;
        // Counts UTF-8 bytes and not characters, because a Korean syllable takes three. The last
        // sentence may pass the bound, and the fence and the reference below come on top.
        while (text.toUtf8().size() < bytes) {
            QString sentence;
            const int words = 6 + below(10);
            for (int w = 0; w < words; ++w)
                sentence += (w ? QStringLiteral(" ") : QString()) + word();
            const int extra = below(10);
            if (extra < 3)
                sentence += u' ' + inlineCode();
            else if (extra < 6)
                sentence += u' ' + link(path);
            text += sentence + QStringLiteral(".\n");
            if (below(8) == 0)
                text += u'\n';
        }
        // Inside a fence Markdown sees neither a heading in the # line nor inline code in the
        // call.
        if (below(5) == 0)
            text += QStringLiteral("\n```python\n# %1 in a fence\n%2()\n```\n").arg(pick(englishWords), symbol(below(int(nodeCount))));
        if (below(6) == 0)
            text += QStringLiteral("\n[ref%1]: %2 \"Title\"\n").arg(below(100)).arg(relativeTo(path, pick(documents)));
        return text;
    }

    QByteArray document(const QString& path)
    {
        QString text;
        if (below(3) == 0)
            text += QStringLiteral("---\ntitle: %1\ntags: [%2, %3]\n---\n").arg(pick(englishWords), pick(koreanWords), pick(englishWords));
        const int sections = 12 + below(7);
        int level = 1;
        for (int s = 0; s < sections; ++s) {
            QString title;
            if (below(4) == 0)
                title = pick(repeatedTitles);
            else if (below(2) == 0)
                title = pick(koreanWords) + u' ' + pick(koreanWords);
            else
                title = pick(verbs) + u' ' + pick(englishWords);
            // Levels rise by up to two at a time (a skipped level) and fall back freely.
            level = s == 0 ? 1 : std::clamp(level + below(6) - 2, 1, 6);
            text += QString(level, u'#') + u' ' + title + QStringLiteral("\n\n");
            text += section(path, 500 + below(3596)) + u'\n';
        }
        return text.toUtf8();
    }

    QByteArray graphFile()
    {
        // 16 KiB of the limit are set aside before scaling, so at 100 % the aim is still below the
        // limit.
        const qint64 target = qint64(double(maxGraphifyFileBytes - 16 * 1024) * scale);
        const qsizetype links = qsizetype(std::llround(200000 * scale));
        QByteArray out;
        out.reserve(target + 1024);
        out += "{\"directed\":true,\"graph\":{\"schema_version\":1,\"graphify_version\":\"0.4.";
        out += QByteArray::number(seed % 10) + "\"},\"nodes\":[";
        for (qsizetype j = 0; j < nodeCount; ++j) {
            if (j)
                out += ',';
            out += "{\"id\":\"n" + QByteArray::number(j) + "\",\"label\":\"" + label(j).toUtf8() + "\",\"file_type\":\"";
            out += isCode(j) ? "code" : (j % 50 == 7 ? "rationale" : "document");
            out += "\",\"source_file\":\"" + sourceFile(j).toUtf8() + "\",\"source_location\":\"L"
                + QByteArray::number(1 + j % 900) + "\"";
            if (j % 3 == 0)
                out += ",\"rationale\":\"" + rationale().toUtf8() + "\"";
            else if (j % 3 == 1)
                out += ",\"rationale\":[\"" + rationale().toUtf8() + "\",\"" + rationale().toUtf8() + "\"]";
            out += '}';
        }
        out += "],\"links\":[";
        for (qsizetype l = 0; l < links; ++l) {
            // The source is drawn evenly, but the fourth power pulls targets towards node 0. A
            // share x of the lowest nodes gets the fourth root of x of the links: the first 1 %
            // gets about 32 %, and among 50,000 nodes node 0 alone gets about 6.7 %.
            const qsizetype source = below(int(nodeCount));
            // Heavy-tailed: a few low-numbered nodes gather thousands of links.
            qsizetype to = qsizetype(double(nodeCount) * std::pow(random.generateDouble(), 4.0));
            // The random factor stays below 1, so the target is a valid node number. A link back
            // to its source moves on to the next node, and from the last node to node 0.
            if (to == source)
                to = (to + 1) % nodeCount;
            const int c = below(100);
            const char* confidence = c < 60 ? "EXTRACTED" : c < 90 ? "INFERRED" : c < 97 ? "AMBIGUOUS" : "GUESSED";
            if (l)
                out += ',';
            out += "{\"source\":\"n" + QByteArray::number(source) + "\",\"target\":\"n" + QByteArray::number(to)
                + "\",\"relation\":\"" + pick(relations).toUtf8() + "\",\"confidence\":\"" + confidence + "\"}";
        }
        out += "]";
        // An ignored member brings the file to just under its share of the size limit.
        const qint64 padding = target - out.size() - 16;
        // The member's own characters and the closing brace take 14 of the 16 bytes held back, so
        // a padded file ends 2 bytes short of the target. A file already near or past the target
        // gets no padding.
        if (padding > 0)
            out += ",\"padding\":\"" + QByteArray(padding, 'p') + "\"";
        out += "}";
        return out;
    }

    QString rationale()
    {
        QString text = below(2) ? QStringLiteral("Why: ") : QStringLiteral("이유: ");
        const int words = 4 + below(14);
        for (int w = 0; w < words; ++w)
            text += word() + u' ';
        return text.trimmed();
    }
};

// Replaces a file that is already there, and throws when it cannot be opened or takes fewer bytes
// than given.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

KnowledgeBenchCorpus writeKnowledgeBenchCorpus(const QString& root, quint32 seed, int scalePercent)
{
    // The root is made absolute because sourceFile() puts it in front of some of the graph's
    // paths.
    Writer writer{seed, scalePercent / 100.0, QRandomGenerator(seed), QDir(root).absolutePath()};
    // Needed before the first document, as inlineCode() draws node numbers below it. A scale of 10
    // % gives 5,000 nodes and 300 documents.
    writer.nodeCount = qsizetype(std::llround(50000 * writer.scale));
    const qsizetype files = qsizetype(std::llround(3000 * writer.scale));
    for (qsizetype i = 0; i < files; ++i) {
        // The number in each name keeps base names unique, so a wiki link by name has a single
        // target. Every 37th name holds blanks.
        const QString name = i % 37 == 0 ? QStringLiteral("release notes %1.md").arg(i) : QStringLiteral("guide-%1.md").arg(i);
        // Document 14 has 14 % 5 = 4 and goes to .varnel/knowledge/k2/guide-14.md, while document
        // 15 goes to docs/area3/topic1/guide-15.md.
        writer.documents.append(i % 5 == 4 ? QStringLiteral(".varnel/knowledge/k%1/%2").arg(i % 3).arg(name)
                                           : QStringLiteral("docs/area%1/topic%2/%3").arg(i % 12).arg((i / 12) % 8).arg(name));
    }

    KnowledgeBenchCorpus summary;
    // These two are written and counted but stay out of the list that links and questions pick
    // from, so 100 % gives 3,002 files.
    const QList<QString> all = QList<QString>{"README.md", "AGENTS.md"} + writer.documents;
    for (const QString& path : all)
        writeFile(writer.root + u'/' + path, writer.document(path));
    summary.markdownFiles = all.size();

    const QByteArray graph = writer.graphFile();
    writeFile(writer.root + QStringLiteral("/graphify-out/graph.json"), graph);
    summary.graphNodes = writer.nodeCount;
    // The same formula as in graphFile(), which does not report its count, so the two must change
    // together.
    summary.graphLinks = qsizetype(std::llround(200000 * writer.scale));
    summary.graphBytes = graph.size();

    // Forty questions of each of five kinds, drawn last so that a change here leaves the written
    // files as they were.
    for (int q = 0; q < 200; ++q) {
        switch (q % 5) {
        case 0: summary.questions.append(writer.pick(koreanWords) + writer.pick(koreanParticles) + QStringLiteral(" 어떻게 바꾸나요?")); break;
        case 1: summary.questions.append(QStringLiteral("How does the %1 %2 work?").arg(writer.pick(englishWords), writer.pick(englishWords))); break;
        case 2: summary.questions.append(writer.symbol(writer.below(int(writer.nodeCount)))); break;
        case 3: summary.questions.append(QFileInfo(writer.pick(writer.documents)).fileName()); break;
        default: summary.questions.append(QStringLiteral("zebra quantum %1 flux").arg(writer.below(100))); break;
        }
    }
    return summary;
}

} // namespace varnel::knowledge_graph::testing
