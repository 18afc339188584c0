// Times one composer keystroke on a session holding 30 applied turns of ten 20 KB files each, from
// the draft change until the UI loop is free again, against writing that session's row once, which
// a save on every keystroke would cost. The row goes to a file with a full sync, as the session
// database writes it. The keystroke's median stays under 2 ms; exits with 1 when it does not.
//
//   varnel_chat_draft_bench [--runs N]

#include "base/json.h"
#include "project_builder/bench/bench_runs.h"
#include "project_builder_app/session/builder_session_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace varnel;
using namespace varnel::project_builder_app;

namespace {

constexpr int turns = 30;
constexpr int filesPerTurn = 10;
constexpr int fileBytes = 20 * 1024;
constexpr int keystrokesPerRun = 50;
constexpr double goalMs = 2.0;

// Every row replaces one file, synced to the disk before the write returns.
class FileRows final : public BuilderSessionPersistence {
public:
    explicit FileRows(QString path) : path_(std::move(path)) {}
    QList<Json> readSessions() override { return rows; }
    void writeSession(const Json& session) override
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the row");
        file.write(dumpJson(session));
        file.flush();
        ::fsync(file.handle());
        ++writes;
    }
    void activate(const QString&, const QString&) override {}
    void close() override {}

    QList<Json> rows;
    int writes = 0;

private:
    QString path_;
};

Json longChat()
{
    Json list = Json::array();
    for (int t = 0; t < turns; ++t) {
        Json before = Json::object();
        Json after = Json::object();
        for (int f = 0; f < filesPerTurn; ++f) {
            const std::string path = "lib/file_" + std::to_string(f) + ".dart";
            before[path] = std::string(fileBytes, char('a' + t % 26));
            after[path] = std::string(fileBytes, char('a' + (t + 1) % 26));
        }
        list.push_back(Json{{"prompt", "turn " + std::to_string(t)},
                            {"reply", "done"},
                            {"undone", false},
                            {"feedback", nullptr},
                            {"edit", Json{{"directory", "/bench"}, {"before", before}, {"after", after}}}});
    }
    return Json{{"draft", ""}, {"phase", "applied"}, {"error", nullptr}, {"turns", list}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = project_builder::bench::runsFrom(argc, argv);
    QTemporaryDir folder;
    auto rows = std::make_shared<FileRows>(folder.filePath(QStringLiteral("row.json")));
    rows->rows = {Json{{"version", 1},
                       {"id", "bench"},
                       {"project", "/bench"},
                       {"createdAt", "2026-01-02T03:04:05.000"},
                       {"builder", nullptr},
                       {"chat", longChat()},
                       {"active", true}}};
    BuilderSessionStore store({}, nullptr, rows);
    const BuilderSession session = store.activeFor(QStringLiteral("/bench"));
    WorkspaceChatController* chat = store.workspaceChatFor(session, nullptr);

    QList<double> ours;
    QList<double> peer;
    QString draft;
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < keystrokesPerRun; ++k) {
            draft.append(u'가');
            QElapsedTimer timer;
            timer.start();
            chat->setDraft(draft);
            QCoreApplication::processEvents();
            ours.append(timer.nsecsElapsed() / 1e6);
        }
        QElapsedTimer timer;
        timer.start();
        rows->writeSession(session.toRow(QStringLiteral("/bench")));
        peer.append(timer.nsecsElapsed() / 1e6);
    }
    store.dispose();
    const double keystroke = project_builder::bench::median(ours);
    const double rowWrite = project_builder::bench::median(peer);
    const QFileInfo written(folder.filePath(QStringLiteral("row.json")));
    std::printf("row\tworkspace chat: one composer keystroke on a session of %d applied turns of %d 20 KB files\t%.3f ms\t%.1f ms\t%.4f\t< %.0f ms\t"
                "median of %d keystrokes until the UI loop is free, against writing the session's %.1f MB row once with a full sync (the save a keystroke used to cost)\n",
                turns, filesPerTurn, keystroke, rowWrite, keystroke / rowWrite, goalMs, int(ours.size()), written.size() / 1e6);
    return keystroke < goalMs ? 0 : 1;
}
