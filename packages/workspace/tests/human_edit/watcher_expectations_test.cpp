/*
 * Checks the forwarder between the writer and whichever watcher is running. Each announcement,
 * made through the hook or directly, asks the getter for the current sink and hands it the path
 * and hash. With a null sink or no getter the announcement is dropped, so a save can go ahead
 * while nothing is watching.
 */
#include "workspace/human_edit/watcher_expectations.h"

#include <QList>
#include <QPair>
#include <gtest/gtest.h>

using namespace varnel::workspace;

namespace {

// Keeps the announcements in order, so a test can see which sink got which save.
class RecordingSink : public ExpectedWriteSink {
public:
    QString expectHashAfterWrite(const QString& path, const QString& hash) override
    {
        calls.append({path, hash});
        return hash;
    }
    QList<QPair<QString, QString>> calls;
};

} // namespace

TEST(WatcherExpectations, ForwardsToWhicheverWatcherRunsAtTheTimeOfTheSave)
{
    ExpectedWriteSink* current = nullptr;
    const WatcherExpectations expectations([&] { return current; });
    // The hook is taken while `current` is still null and used after each change of it, so it must
    // look the sink up anew on every call.
    const ExpectedWritesHook hook = expectations.hook();

    hook(QStringLiteral("a.txt"), QStringLiteral("h0")); // no watcher yet: nothing happens
    RecordingSink first;
    current = &first;
    hook(QStringLiteral("a.txt"), QStringLiteral("h1"));
    RecordingSink second;
    current = &second;
    expectations.expectHashAfterWrite(QStringLiteral("b.txt"), QStringLiteral("h2"));
    current = nullptr;
    hook(QStringLiteral("c.txt"), QStringLiteral("h3"));

    EXPECT_EQ(first.calls, (QList<QPair<QString, QString>>{{QStringLiteral("a.txt"), QStringLiteral("h1")}}));
    EXPECT_EQ(second.calls, (QList<QPair<QString, QString>>{{QStringLiteral("b.txt"), QStringLiteral("h2")}}));
}

TEST(WatcherExpectations, WithoutAGetterDoesNothing)
{
    // The empty braces give a getter that holds no function; calling it unchecked would throw
    // `std::bad_function_call`.
    const WatcherExpectations expectations({});
    EXPECT_NO_THROW(expectations.hook()(QStringLiteral("a.txt"), QStringLiteral("h")));
}
