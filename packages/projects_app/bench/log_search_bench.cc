// Times one more character typed into the logs page's search over a batch of 2,000 events: the
// controller filters again and the page's row model takes the new list and gives the rows a view
// of the table's height shows, against the 16 ms of one frame at 60 Hz. The batch is read once
// through the stand-in `aws`. Exits with 1 when the median does not fit the frame.
//
//   varnel_log_search_bench [--runs N]

#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/operational_logs/operational_logs_page_model.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace varnel;
using namespace varnel::projects_app;
using projects_app::testing::CloudLogsWorld;
using projects_app::testing::HostedGitWorld;

namespace {

// A frame at 60 Hz lasts about 16.7 ms, so this limit is slightly stricter than the display's.
constexpr double frameMs = 16.0;
constexpr int rowsInView = 40;
// Three passes over the seven characters of the typed text. With the default five runs that makes
// 105 samples.
constexpr int keystrokesPerRun = 21;

// Takes the list by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values, and an empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int runs = 5;
    // Stops one short of the end so that a value always follows the option; a trailing "--runs" is
    // ignored. Text that is not a number converts to 0 and is raised to one run.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    // The real clock: the events lie in the last minute of the controller's window.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    QTemporaryDir projectFolder;
    // The canonical path has symbolic links resolved, and this one spelling is used for the stored
    // configuration, the project entry and the controller alike.
    const QString root = QFileInfo(projectFolder.path()).canonicalFilePath();
    QTemporaryDir home;
    HostedGitWorld transport(home.path());
    CloudLogsWorld cloud(transport);
    std::optional<QString> asked;
    // Ten pages of 200 events form a chain: the first is filed under no token, the next under
    // "t1", and so on to "t9", whose page names no successor and so ends the reading.
    for (int page = 0; page < 10; ++page) {
        Json events = Json::array();
        for (int i = 0; i < 200; ++i) {
            const int n = page * 200 + i;
            const QString message = QStringLiteral(R"({"level":"%1","message":"request %2 served in %3 ms for order-%4","source":"api"})")
                                        .arg(n % 3 ? QStringLiteral("info") : QStringLiteral("warn"))
                                        .arg(n)
                                        .arg(n % 97)
                                        .arg(n % 500);
            // Times run backwards as n grows, from 1,000 ms before now for event 0 to 2,999 ms for
            // event 1999, so the newest comes first.
            events.push_back(CloudLogsWorld::event(QStringLiteral("e%1").arg(n), nowMs - 1000 - n, message));
        }
        const QString next = QStringLiteral("t%1").arg(page + 1);
        cloud.putPage(asked, CloudLogsWorld::page(std::move(events), page < 9 ? std::optional(next) : std::nullopt));
        asked = next;
    }
    QCoro::waitFor(OperationalLogConfigurationStore(root)
                                 .save(OperationalLogConfiguration({{DeploymentEnvironment::production,
                                                                     OperationalLogConnection(QStringLiteral("arn:aws:logs:us-east-1:123456789012:log-group:/shop"),
                                                                                              QStringLiteral("dev"), QStringLiteral("us-east-1"))}}),
                                       []() -> QCoro::Task<void> { co_return; }, std::nullopt));
    const ProjectEntry entry{.path = root, .name = QStringLiteral("shop"), .addedAt = *parseIso(u"2025-01-01T00:00:00Z")};
    OperationalLogController logs(RemoteProjectAccess{.remoteAllowed = [] { return true; },
                                                      .launcher = HostedGitWorld::launcher(home.path()),
                                                      .projects = [entry] { return QList<ProjectEntry>{entry}; },
                                                      .ensureTrust = [](QString) -> QCoro::Task<void> { co_return; },
                                                      .checkTrust = [](QString) -> QCoro::Task<void> { co_return; }});
    QCoro::waitFor(logs.initialize(root));
    // A smaller batch would make the filter look faster than it is, so nothing is timed unless all
    // 2,000 events arrived.
    if (!logs.batch() || logs.batch()->events.size() != 2000) {
        std::fprintf(stderr, "the batch of 2,000 events was not read: %s\n", qPrintable(logs.message().value_or(QString())));
        return 1;
    }
    OperationalLogsPageModel page;
    // The model is declared after the controller it points to, so it is destroyed first.
    page.setController(&logs);
    OperationalLogRows* rows = page.rows();

    // Each keystroke adds one character of "order-4", which narrows the rows step by step.
    const QString typed = QStringLiteral("order-4");
    QList<double> times;
    qsizetype shown = 0;
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < keystrokesPerRun; ++k) {
            // The length runs from 1 to 7 and starts over: k = 6 gives the full text, k = 7 a
            // single "o" again, so going back to a wide result is timed too.
            const QString text = typed.left(1 + k % typed.size());
            QElapsedTimer timer;
            timer.start();
            page.editSearch(text);
            // Reads each role of the visible rows and drops the values; the calls are there for
            // their cost. The row count is the bound when a search leaves fewer than 40.
            for (int r = 0; r < std::min(rowsInView, rows->rowCount()); ++r)
                for (const int role : rows->roleNames().keys())
                    rows->data(rows->index(r), role);
            // Runs the events already queued inside the timed span, so work put off to the event
            // loop counts towards the keystroke.
            QCoreApplication::processEvents();
            times.append(timer.nsecsElapsed() / 1e6);
            // Read after the clock. The last keystroke has k = 20, which is the full text again,
            // so the report shows the count for that search.
            shown = rows->rowCount();
        }
    }
    const double keystroke = median(times);
    // One tab-separated row: name, median, limit, their ratio and a note. A median of 4 ms would
    // give a ratio of 0.2500.
    std::printf("row\tlogs page: one more search character over 2,000 events\t%.3f ms\t%.0f ms\t%.4f\t≤ 1 frame\t"
                "median of %d keystrokes: the controller's filter, the row model's reset and the texts of the %d rows in view, "
                "against one 16 ms frame (last search left %d rows)\n",
                keystroke, frameMs, keystroke / frameMs, int(times.size()), rowsInView, int(shown));
    return keystroke <= frameMs ? 0 : 1;
}
