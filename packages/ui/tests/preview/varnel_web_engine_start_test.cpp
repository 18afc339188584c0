// The preparations of the web engine's start run once, in the order given, at the first web view; one
// added after that runs at once.

#include "ui/preview/varnel_web_engine_start.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

TEST(WebEngineStart, PreparationsRunOnceInOrderAtTheFirstStartAndLateOnesAtOnce)
{
    QStringList ran;
    beforeWebEngineStarts([&ran] { ran << QStringLiteral("scheme"); });
    beforeWebEngineStarts([&ran] { ran << QStringLiteral("second"); });
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs before a web view is made";
    webEngineStarting();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("scheme"), QStringLiteral("second")}));
    webEngineStarting();
    EXPECT_EQ(ran.size(), 2) << "a second web view starts nothing again";
    beforeWebEngineStarts([&ran] { ran << QStringLiteral("late"); });
    EXPECT_EQ(ran.last(), QStringLiteral("late"));
}

} // namespace
} // namespace varnel::ui
