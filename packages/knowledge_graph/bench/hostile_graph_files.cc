// Writes hostile graph files just under the graph file's size limit and reads each in a child process
// of its own, which prints the status and its peak resident memory. Exits non-zero when a status is
// not the expected one or a child's peak reaches 400 MB.
//
//   varnel_hostile_graph_files [folder]          write the files into folder (default: a temporary one)
//   varnel_hostile_graph_files --read <file>     (the child) read one file and print "status peak-KiB"

#include "knowledge_graph/corpus/graphify_graph_reader.h"
#include "knowledge_graph/corpus/knowledge_limits.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace varnel::knowledge_graph;

namespace {

// In KiB because Linux reports ru_maxrss in that unit: 400,000,000 / 1024 = 390,625.
constexpr qint64 peakLimitKiB = 400 * 1000 * 1000 / 1024;
// Room for the opening and closing text around the repeated middle.
constexpr qint64 budget = maxGraphifyFileBytes - 4096;

// The division rounds down, so the result stays within bytes and ends on a whole unit. The unit
// must not be empty.
QByteArray repeatedToFill(const QByteArray& unit, qint64 bytes) { return unit.repeated(qsizetype(bytes / unit.size())); }

struct HostileFile {
    const char* name;
    // A function and not the text itself, so that each large file is built when its turn comes and
    // they are not all in memory together.
    std::function<QByteArray()> make;
    GraphifyStatus expected;
};

const QList<HostileFile>& hostileFiles()
{
    static const QList<HostileFile> files{
        {"brackets nested 16 million deep in nodes",
         [] {
             // Half the budget goes to opening brackets and half to closing ones, which keeps the
             // JSON balanced.
             const qsizetype depth = qsizetype(budget / 2);
             return "{\"nodes\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + ",\"links\":[]}";
         },
         GraphifyStatus::merged},
        {"brackets opened 32 million deep, never closed",
         [] { return "{\"nodes\":" + QByteArray(qsizetype(budget), '['); }, GraphifyStatus::unreadable},
        {"millions of empty objects in nodes",
         [] { return "{\"nodes\":[" + repeatedToFill("{},", budget) + "{}],\"links\":[]}"; }, GraphifyStatus::tooLarge},
        {"millions of links",
         [] {
             // Each repeated link ends in a comma, so a last one without it follows to keep the
             // JSON valid. The expected tooLarge then comes from the amount of content and not
             // from a syntax error.
             return R"({"nodes":[{"id":"a"},{"id":"b"}],"links":[)" + repeatedToFill(R"({"source":"a","target":"b"},)", budget)
                  + R"({"source":"b","target":"a"}]})";
         },
         GraphifyStatus::tooLarge},
        {"one rationale string of nearly 32 MiB",
         [] { return R"({"nodes":[{"id":"a","rationale":")" + QByteArray(qsizetype(budget), 'x') + R"("}],"links":[]})"; },
         GraphifyStatus::merged},
        {"an id that is a 31 MiB object",
         [] {
             // Sized on its own instead of from budget, so it relies on main's check that the file
             // still fits the limit. The closing 0 completes the list after the last comma.
             return R"({"nodes":[{"id":{"k":[)" + repeatedToFill("0,", 31 * 1024 * 1024) + R"(0]}}],"links":[]})";
         },
         GraphifyStatus::merged},
    };
    return files;
}

// The peak is a high-water mark of the whole process and cannot be reset, hence one file per
// process. It includes the file's text, which is still held here while it is parsed.
int readOne(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }
    const QByteArray text = file.readAll();
    file.close();
    const GraphifyReadResult result = GraphifyGraphReader().read(text, QStringLiteral("/project"));
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // main splits this line at the space and expects exactly two fields, so further output on
    // stdout would be taken for a crash.
    std::printf("%s %ld\n", qPrintable(enumName(result.status)), usage.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Any other argument count falls through, and the first argument is then taken as the folder.
    if (arguments.size() == 3 && arguments.at(1) == u"--read")
        return readOne(arguments.at(2));

    QTemporaryDir temporary;
    // A folder that is passed in must already exist: opening the file does not create it, and the
    // run ends with 2.
    const QString folder = arguments.size() > 1 ? arguments.at(1) : temporary.path();
    bool allGood = true;
    std::printf("%-48s %12s %-11s %-11s %10s\n", "file", "bytes", "expected", "status", "peak MB");
    for (const HostileFile& hostile : hostileFiles()) {
        const QString path = folder + QStringLiteral("/hostile.json");
        qint64 size = 0;
        {
            // The inner scope releases the text and closes the file before the child starts, so
            // the child finds the complete file and the parent no longer holds its copy.
            const QByteArray bytes = hostile.make();
            size = bytes.size();
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != size) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 2;
            }
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), path});
        // Waits without a limit, since the default timeout could cut off a slow read.
        child.waitForFinished(-1);
        const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
        // A child that dies before printing leaves one empty field. Its peak then counts as 0,
        // which is under the limit, so it is the status that fails the row.
        const QString status = answer.size() == 2 ? QString::fromUtf8(answer.at(0)) : QStringLiteral("crashed");
        const qint64 peakKiB = answer.size() == 2 ? answer.at(1).toLongLong() : 0;
        // The size check guards the bench itself: a file over the limit could be turned away for
        // its size without its content being put to the test.
        const bool good = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                       && status == enumName(hostile.expected) && peakKiB < peakLimitKiB && size <= maxGraphifyFileBytes;
        // A failure is remembered but does not end the loop, so the table still shows the
        // remaining files.
        allGood = allGood && good;
        std::printf("%-48s %12lld %-11s %-11s %10.1f %s\n", hostile.name, static_cast<long long>(size),
                    qPrintable(enumName(hostile.expected)), qPrintable(status), double(peakKiB) * 1024 / 1e6,
                    good ? "ok" : "FAIL");
        // All files share one path, so removing each keeps a single one on disk at a time.
        QFile::remove(path);
    }
    return allGood ? 0 : 1;
}
