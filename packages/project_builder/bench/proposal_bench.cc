// Times preparing a workspace-chat proposal (git's listing, the source filter, the ".ignore" rules,
// the budget walk and the payload text) in a generated repository of 20,000 listed files, against
// git's listing alone in the same repository: the same "ls-files -z --cached --others
// --exclude-standard" the editor runs, whose walk for untracked files is git's own cost. The plain
// `git ls-files -z` (index only) is timed too and printed beside it. The preparation stays within 3
// times the listing; exits with 1 when it does not.
//
//   varnel_proposal_bench [--runs N]

#include "base/json.h"
#include "project_builder/bench/bench_runs.h"
#include "project_builder/edits/proposal_sources.h"
#include "workspace/git/git_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace varnel;
using namespace varnel::project_builder;

namespace {

constexpr int listedFiles = 20000;

QByteArray run(const QString& root, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(root);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        std::exit(2);
    }
    return process.readAllStandardOutput();
}

// Two thirds app sources under lib/ and src/, the rest tests, docs, generated and build output.
void generate(const QString& root)
{
    run(root, QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q")});
    const QByteArray body = QByteArray("import 'package:app/app.dart';\n\nclass Widget {\n  final title = 'Hello';\n}\n").repeated(3);
    for (int n = 0; n < listedFiles; ++n) {
        QString path;
        switch (n % 6) {
        case 0: case 1: path = QStringLiteral("lib/feature_%1/widget_%2.dart").arg(n % 97).arg(n); break;
        case 2: path = QStringLiteral("web/src/part_%1/view_%2.tsx").arg(n % 53).arg(n); break;
        case 3: path = QStringLiteral("lib/gen/model_%1.g.dart").arg(n); break;
        case 4: path = QStringLiteral("test/feature_%1/widget_%2_test.dart").arg(n % 97).arg(n); break;
        default: path = QStringLiteral("docs/page_%1.md").arg(n); break;
        }
        QDir(root).mkpath(QFileInfo(path).path());
        QFile file(root + u'/' + path);
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
            std::exit(2);
    }
    QFile ignore(root + QStringLiteral("/.ignore"));
    if (!ignore.open(QIODevice::WriteOnly) || ignore.write("# generated\nlib/feature_1\nweb/src/part_*/view_?.tsx\n**/old\n") < 0)
        std::exit(2);
    ignore.close();
    run(root, QStringLiteral("git"), {QStringLiteral("add"), QStringLiteral("-A")});
    run(root, QStringLiteral("git"),
        {QStringLiteral("-c"), QStringLiteral("user.name=B"), QStringLiteral("-c"), QStringLiteral("user.email=b@example.test"),
         QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("files")});
}

QByteArray editorListing(const QString& root)
{
    const core::ProcessLaunchRequest git = workspace::gitCommand(
        root, {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--cached"), QStringLiteral("--others"),
               QStringLiteral("--exclude-standard")});
    return run(root, git.executable, git.arguments);
}

double prepareMs(const QString& root)
{
    QElapsedTimer clock;
    clock.start();
    const QString listing = QString::fromUtf8(editorListing(root));
    const ProposalSources sources = chooseSources(root, listing, nullptr);
    const QByteArray payload = dumpJson(proposalPayload({}, QStringLiteral("\"Hello\"을 \"Hi\"로 바꿔 줘"), nullptr, sources));
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (sources.sources.size() != ProposalSources::maxFiles || payload.isEmpty())
        std::exit(2);
    return ms;
}

double listingMs(const QString& root, bool plain)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray listing = plain ? run(root, QStringLiteral("git"), {QStringLiteral("ls-files"), QStringLiteral("-z")}) : editorListing(root);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (listing.count('\0') != listedFiles + 1)
        std::exit(2);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv);
    QTemporaryDir repository;
    const QString root = QFileInfo(repository.path()).canonicalFilePath();
    generate(root);
    // Paired runs, listing then preparation, so that a burst of load on the shared machine moves both.
    QList<double> ours, peers, plains, ratios;
    for (int i = 0; i < runs; ++i) {
        plains.append(listingMs(root, true));
        peers.append(listingMs(root, false));
        ours.append(prepareMs(root));
        ratios.append(ours.last() / peers.last());
    }
    const double ratio = bench::median(ratios);
    std::printf("row\tworkspace chat: preparing a proposal in 20,000 listed files against git's listing\t%.1f ms\t%.1f ms\t%.2f\t≤ 3\t"
                "listing, filter, ignore rules, budget walk and payload text against the same git ls-files -z --cached --others "
                "--exclude-standard alone (plain git ls-files -z: %.1f ms), median of %d paired runs\n",
                bench::median(ours), bench::median(peers), ratio, bench::median(plains), runs);
    return ratio <= 3 ? 0 : 1;
}
