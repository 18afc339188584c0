/*
 * Drives the composite transport end to end against a scripted local server and real files in a
 * temporary directory. The downloads share one destination, and the tests then look at the failure
 * text, the files left behind, the requests the server saw and the recorded backoff delays. The
 * retry delay is replaced by a hook that records its duration and returns at once, so no test
 * waits for a backoff. Requests, delays and progress pile up over a test body, so later counts
 * include earlier downloads unless a list is cleared first.
 */
#include "desktop_updater/transport/composite_update_transport.h"

#include "base/testing/run_task.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/scripted_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace std::chrono_literals;
using desktop_updater::testing::ScriptedHttpServer;
using desktop_updater::testing::ScriptedResponse;
using varnel::testing::runTask;

namespace {

// The alphabet repeats every 26 bytes, so a resume at a wrong offset shows up in the content: byte
// 100 is 'w' (100 % 26 = 22), while byte 50 is 'y' and byte 0 is 'a'.
const QByteArray body200 = [] {
    QByteArray out;
    for (int i = 0; i < 200; ++i)
        out += char('a' + i % 26);
    return out;
}();

class UpdateTransportTest : public ::testing::Test {
protected:
    // The hook captures this and writes to delays, which is declared before transport and so
    // outlives it. The 400 ms idle timeout lets the stalled transfer fail quickly enough to be
    // retried inside one test.
    UpdateTransportTest()
        : transport(HttpUpdateTransport::Options{.delay = [this](std::chrono::milliseconds d) -> QCoro::Task<void> {
                                                     delays.append(d);
                                                     co_return;
                                                 },
                                                 .idleTimeout = 400ms})
    {
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString destination() const { return path(QStringLiteral("out/file.bin")); }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Creates the parent first, because tests seed files before any download has made the "out"
    // directory. The ASSERT leaves this helper only; the calling test runs on.
    static void write(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The failure's text, or "" on success.
    QString download(const QUrl& uri, qint64 maximumBytes)
    {
        // Only VarnelError becomes text. An exception of another type leaves this helper and fails
        // the test.
        try {
            runTask(transport.downloadBounded(uri, destination(), maximumBytes,
                                              [this](qint64 received, std::optional<qint64> total) { progress.append({received, total}); }),
                    20s);
            return {};
        } catch (const VarnelError& error) {
            return error.text();
        }
    }
    QString failureText(const QString& message, const QString& p) { return message.arg(server.url(p).toString()); }
    bool partialExists() const { return QFile::exists(destination() + QStringLiteral(".part")); }

    QTemporaryDir dir;
    ScriptedHttpServer server;
    QList<std::chrono::milliseconds> delays;
    QList<std::pair<qint64, std::optional<qint64>>> progress;
    CompositeUpdateTransport transport;
};

} // namespace

TEST_F(UpdateTransportTest, RetriesTheRetryableStatusesTwiceThenFails)
{
    // Old content at the destination shows whether a failed download touches it.
    write(destination(), "old");
    server.script("/busy", {ScriptedResponse{.status = 503, .body = "busy"}});
    EXPECT_EQ(download(server.url("/busy"), 1000), failureText("Failed to download %1: HTTP 503", "/busy"));
    // The one scripted 503 has to answer all three attempts.
    EXPECT_EQ(server.requests().size(), 3);
    // The wait doubles from 500 ms to 1000 ms, and nothing is waited for after the third and last
    // attempt.
    EXPECT_EQ(delays, (QList<std::chrono::milliseconds>{500ms, 1000ms}));
    EXPECT_FALSE(partialExists());
    EXPECT_EQ(read(destination()), "old") << "a failed download leaves the destination as it was";

    server.script("/gone", {ScriptedResponse{.status = 404, .body = "gone"}});
    EXPECT_EQ(download(server.url("/gone"), 1000), failureText("Failed to download %1: HTTP 404", "/gone"));
    // Three requests for /busy plus one for /gone: a 404 is final at once.
    EXPECT_EQ(server.requests().size(), 4) << "one attempt only";

    // A retryable status followed by a good answer must end as a plain success, with the old
    // content replaced.
    server.script("/flaky", {ScriptedResponse{.status = 429}, ScriptedResponse{.body = body200}});
    EXPECT_EQ(download(server.url("/flaky"), 1000), QString());
    EXPECT_EQ(read(destination()), body200);
}

TEST_F(UpdateTransportTest, ResumesAPartialFileOrStartsAgain)
{
    // Each row starts with 100 of the 200 bytes in the partial file, so a correct answer to the
    // resume starts at byte 100. In the last row the header promises 199 - 100 + 1 = 100 bytes but
    // the body has 50. The 204 row is a 2xx status that is neither 206 nor 200, so it can't serve
    // a resume.
    const struct {
        const char* name;
        ScriptedResponse response;
        // Empty means that the download must succeed; otherwise %1 stands for the URL.
        const char* failure;
    } cases[] = {
        {"honoured range", ScriptedResponse{.body = body200, .honourRange = true}, ""},
        {"range ignored", ScriptedResponse{.body = body200}, ""},
        {"no content", ScriptedResponse{.status = 204, .sendLength = false}, "Failed to resume %1: HTTP 204"},
        {"range off by fifty", ScriptedResponse{.status = 206, .headers = {{"Content-Range", "bytes 50-99/200"}}, .body = body200.mid(50, 50)},
         "Invalid Content-Range for %1: bytes 50-99/200"},
        {"range missing", ScriptedResponse{.status = 206, .body = body200.mid(100)}, "Invalid Content-Range for %1: <missing>"},
        {"range length", ScriptedResponse{.status = 206, .headers = {{"Content-Range", "bytes 100-199/200"}}, .body = body200.mid(100, 50)},
         "Invalid Content-Range length for %1: bytes 100-199/200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        progress.clear();
        // Clears the result of the previous row, so that a file found below was made by this one.
        QFile::remove(destination());
        write(destination() + QStringLiteral(".part"), body200.left(100));
        server.script("/r", {c.response});
        EXPECT_EQ(download(server.url("/r"), 1000), QString(c.failure).isEmpty() ? QString() : failureText(c.failure, "/r"));
        // Exactly one request per row: a refused resume is final and is not started again from
        // byte 0.
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(server.requests().last().headers.value("range"), "bytes=100-");
        EXPECT_FALSE(partialExists());
        if (QString(c.failure).isEmpty()) {
            EXPECT_EQ(read(destination()), body200);
            ASSERT_FALSE(progress.isEmpty());
            // Progress counts the whole file. After a resume the 100 bytes already on disk are
            // included, and with an ignored range the count runs from 0 to 200.
            EXPECT_EQ(progress.last(), (std::pair<qint64, std::optional<qint64>>{200, 200}));
        } else {
            EXPECT_FALSE(QFile::exists(destination()));
        }
    }
    // A 206 to a request without a range is taken like a 200.
    server.script("/whole", {ScriptedResponse{.status = 206, .body = body200}});
    // The last row left no partial file, so this request carries no range header.
    EXPECT_EQ(download(server.url("/whole"), 1000), QString());
    EXPECT_EQ(read(destination()), body200);
}

TEST_F(UpdateTransportTest, NeverWritesPastTheBound)
{
    server.script("/declared", {ScriptedResponse{.body = body200}});
    // The declared length of 200 is over the bound of 199, so the body is refused before the
    // partial file is opened.
    EXPECT_EQ(download(server.url("/declared"), 199),
              failureText("Update download from %1 exceeds the 199-byte limit (200 bytes).", "/declared"));
    EXPECT_FALSE(partialExists());
    EXPECT_FALSE(QFile::exists(destination()));

    server.script("/undeclared", {ScriptedResponse{.body = body200, .sendLength = false}});
    // Without a declared length the running count has to catch the excess. The count in the
    // message depends on how the chunks arrive, so only the fixed part is compared.
    EXPECT_TRUE(download(server.url("/undeclared"), 150).contains(QStringLiteral("exceeds the 150-byte limit")));
    EXPECT_FALSE(partialExists());

    server.script("/empty", {ScriptedResponse{.body = ""}});
    // A bound of 0 is valid and admits an empty body, which still produces an empty file.
    EXPECT_EQ(download(server.url("/empty"), 0), QString());
    EXPECT_EQ(read(destination()), QByteArray());
    server.script("/one", {ScriptedResponse{.body = "x"}});
    EXPECT_FALSE(download(server.url("/one"), 0).isEmpty());
    EXPECT_FALSE(QFile::exists(destination())) << "a size failure deletes the destination";

    const qsizetype before = server.requests().size();
    // A 200-byte partial file against a bound of 100 must fail on its size alone.
    write(destination() + QStringLiteral(".part"), body200);
    EXPECT_EQ(download(server.url("/one"), 100), failureText("Update download from %1 exceeds the 100-byte limit (200 bytes).", "/one"));
    EXPECT_EQ(server.requests().size(), before) << "no request for a partial file already past the bound";
    EXPECT_FALSE(partialExists());
}

TEST_F(UpdateTransportTest, ABrokenOrStalledTransferIsRetriedFromTheStart)
{
    // The first answer stops after 80 of its 200 bytes, which counts as a network error and not as
    // a short file.
    server.script("/cut", {ScriptedResponse{.body = body200, .closeAfterBodyBytes = 80}, ScriptedResponse{.body = body200}});
    EXPECT_EQ(download(server.url("/cut"), 1000), QString());
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(server.requests()[1].headers.contains("range")) << "the partial file was deleted before the retry";
    EXPECT_EQ(read(destination()), body200);

    server.script("/stall", {ScriptedResponse{.body = body200, .stallAfterHeaders = true}, ScriptedResponse{.body = body200}});
    // Headers arrive but no body, so the idle timeout ends the first attempt and the second one
    // succeeds.
    EXPECT_EQ(download(server.url("/stall"), 1000), QString());
    EXPECT_EQ(server.requests().size(), 4);
    // Two downloads with one retry each: the backoff starts again at 500 ms for a new download
    // instead of going on to 1000 ms.
    EXPECT_EQ(delays, (QList<std::chrono::milliseconds>{500ms, 500ms}));

    // Nothing listens: a network error, retried and then passed on.
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Closing the listener then leaves a port number that
    // refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort()));
    closed.close();
    // Drops the two delays of the downloads above, so the count below is for this one alone.
    delays.clear();
    EXPECT_TRUE(download(nowhere, 10).startsWith(QStringLiteral("UpdateNetworkError")));
    EXPECT_EQ(delays.size(), 2);
}

TEST_F(UpdateTransportTest, RefusesBadArgumentsAndSchemesBeforeTouchingFiles)
{
    // Calls the transport directly, since download() would reduce the exception to text and lose
    // its name and value.
    try {
        runTask(transport.downloadBounded(server.url("/x"), destination(), -1));
        FAIL();
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("maximumBytes"));
        EXPECT_EQ(error.value(), QStringLiteral("-1"));
    }
    // The bound is checked before the parent directory is created, so a refused call leaves no
    // trace on disk.
    EXPECT_FALSE(QDir(path(QStringLiteral("out"))).exists());
    EXPECT_EQ(download(QUrl(QStringLiteral("ftp://updates.example.com/a.zip")), 10),
              QStringLiteral("Unsupported operation: Unsupported update URL scheme: ftp"));
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(UpdateTransportTest, CopiesLocalFilesWithinTheBound)
{
    const QString missing = path(QStringLiteral("missing.zip"));
    const QString failure = download(QUrl::fromLocalFile(missing), 10);
    EXPECT_TRUE(failure.contains(QStringLiteral("Update file not found")));
    EXPECT_TRUE(failure.contains(missing));

    const QString source = path(QStringLiteral("feed/a.bin"));
    write(source, body200);
    // The bound is inclusive: 200 bytes pass a limit of 200, and 199 below is the first limit that
    // refuses them.
    EXPECT_EQ(download(QUrl::fromLocalFile(source), 200), QString());
    EXPECT_EQ(read(destination()), body200);
    EXPECT_EQ(progress.last(), (std::pair<qint64, std::optional<qint64>>{200, 200}));
    EXPECT_TRUE(download(QUrl::fromLocalFile(source), 199).contains(QStringLiteral("exceeds the 199-byte limit (200 bytes)")));
    // The copy made by the successful download above is gone, as after a size failure over HTTP.
    EXPECT_FALSE(QFile::exists(destination()));
    EXPECT_FALSE(partialExists());
}
