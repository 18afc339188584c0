/*
 * Pins the text of the failure kinds, since each puts its own prefix and layout around the
 * message. text() and message() are compared with literals, and errorText() and what() have to
 * give the same text when the failure is held as a base type.
 */
#include "base/failures.h"
#include "base/failure_kinds.h"

#include <gtest/gtest.h>

using namespace varnel;

TEST(Failures, EachKindHasOneStableText)
{
    EXPECT_EQ(StateError(QStringLiteral("닫혔다")).text(), QStringLiteral("Bad state: 닫혔다"));
    EXPECT_EQ(InvalidArgumentError(QStringLiteral("taskId"), QStringLiteral("x/y"), QStringLiteral("경로 구분자를 담을 수 없다")).text(),
              QStringLiteral("Invalid argument (taskId): 경로 구분자를 담을 수 없다: \"x/y\""));
    const UnquotedArgumentError unquoted(QStringLiteral("profile"), QStringLiteral("한 줄로"));
    EXPECT_EQ(unquoted.text(), QStringLiteral("Invalid argument (profile): 한 줄로"));
    EXPECT_EQ(errorText(static_cast<const InvalidArgumentError&>(unquoted)), unquoted.text()) << "through the base kind too";
    EXPECT_EQ(TimeoutError(QStringLiteral("응답이 없다")).text(), QStringLiteral("TimeoutException: 응답이 없다"));
    EXPECT_EQ(FormatError::at(QStringLiteral("a.jsonl:3"), QStringLiteral("이상하다")).text(),
              QStringLiteral("FormatException: a.jsonl:3 — 이상하다"));
    // With an empty place the separator is dropped too, leaving the bare message.
    EXPECT_EQ(FormatError::at({}, QStringLiteral("이상하다")).message(), QStringLiteral("이상하다"));
    EXPECT_EQ(FileSystemError(QStringLiteral("blob 이 없다"), QStringLiteral("/x")).text(),
              QStringLiteral("FileSystemException: blob 이 없다, path = '/x'"));
    // The error number is passed in, so the test does not depend on the current errno.
    const auto busy = FileSystemError::fromErrno(QStringLiteral("Cannot rename file"), QStringLiteral("/y"), 16);
    ASSERT_TRUE(busy.osError());
    EXPECT_EQ(busy.osError()->code, 16);
    // Only the ending is compared, which leaves the wording before the number free.
    EXPECT_TRUE(busy.text().endsWith(QStringLiteral(", errno = 16)")));
}

TEST(Failures, WhatAndErrorTextAgree)
{
    try {
        throw StateError(QStringLiteral("x"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Bad state: x");
        EXPECT_EQ(errorText(e), QStringLiteral("Bad state: x"));
    }
}
