/*
 * Checks the text form and the equality of PathObservation, a value made of an optional hash, a
 * flag and an optional last mark. The text depends on how the first two combine, while equality
 * and hash use the plain fields.
 */
#include "core/contract/path_observation.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(PathObservation, TextForms)
{
    const QString hash = QStringLiteral("sha256:") + QString(64, QLatin1Char('c'));
    struct Case {
        PathObservation observation;
        QString text;
    };
    // Without a hash the flag picks the wording: false prints "not a regular file", true prints
    // "absent". With a hash, the hash itself is printed. A missing last mark has its own word.
    const Case cases[] = {
        {{std::nullopt, false, std::nullopt}, QStringLiteral("PathObservation(정규 파일 아님, last=없음)")},
        {{std::nullopt, true, QStringLiteral("t1-4")}, QStringLiteral("PathObservation(부재, last=t1-4)")},
        {{hash, true, QStringLiteral("t2-0")}, QStringLiteral("PathObservation(") + hash + QStringLiteral(", last=t2-0)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.observation.toString(), c.text);
}

TEST(PathObservation, EqualityComparesAllFields)
{
    const PathObservation base{QStringLiteral("sha256:1"), true, QStringLiteral("t1-0")};
    EXPECT_EQ(base, (PathObservation{QStringLiteral("sha256:1"), true, QStringLiteral("t1-0")}));
    EXPECT_EQ(qHash(base), qHash(PathObservation{QStringLiteral("sha256:1"), true, QStringLiteral("t1-0")}));
    // From here each comparison changes one field of base, so a field left out of operator== would
    // fail exactly one line.
    EXPECT_NE(base, (PathObservation{QStringLiteral("sha256:2"), true, QStringLiteral("t1-0")}));
    EXPECT_NE(base, (PathObservation{QStringLiteral("sha256:1"), false, QStringLiteral("t1-0")}));
    EXPECT_NE(base, (PathObservation{QStringLiteral("sha256:1"), true, std::nullopt}));
}
