/*
 * Tests a value type made of a task id, an attempt number and an optional session. Construction
 * refuses an empty task id, the text form leaves out an absent session, and equality takes in all
 * three fields.
 */
#include "core/contract/file_edit_context.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(FileEditContext, RefusesAnEmptyTaskId)
{
    try {
        // The error must name the argument at fault and carry the refused value along with its
        // message.
        FileEditContext context(QString{}, 0, QStringLiteral("s1"));
        FAIL() << "constructed";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("taskId"));
        EXPECT_EQ(error.message(), QStringLiteral("비어 있을 수 없다"));
        EXPECT_EQ(error.value(), QString());
    }
}

TEST(FileEditContext, TextFormShowsTheSessionOnlyWhenSet)
{
    EXPECT_EQ(FileEditContext(QStringLiteral("t1")).toString(), QStringLiteral("FileEditContext(task=t1, attempt=0)"));
    // The id t%2 looks like a QString::arg marker. If the text were built with chained arg calls,
    // a later value could land inside the id.
    EXPECT_EQ(FileEditContext(QStringLiteral("t%2"), 3, QStringLiteral("s9")).toString(),
              QStringLiteral("FileEditContext(task=t%2, attempt=3, session=s9)"));
}

TEST(FileEditContext, EqualityCoversAllThreeFields)
{
    const FileEditContext base(QStringLiteral("t1"), 0, QStringLiteral("s1"));
    EXPECT_EQ(base, FileEditContext(QStringLiteral("t1"), 0, QStringLiteral("s1")));
    EXPECT_EQ(qHash(base), qHash(FileEditContext(QStringLiteral("t1"), 0, QStringLiteral("s1"))));
    // From here each comparison changes one field: the task, then the attempt, then the session.
    EXPECT_NE(base, FileEditContext(QStringLiteral("t2"), 0, QStringLiteral("s1")));
    EXPECT_NE(base, FileEditContext(QStringLiteral("t1"), 1, QStringLiteral("s1")));
    EXPECT_NE(base, FileEditContext(QStringLiteral("t1"), 0));
    // An empty session is still a session, unlike none.
    EXPECT_NE(FileEditContext(QStringLiteral("t1"), 0, QString()), FileEditContext(QStringLiteral("t1")));
}
