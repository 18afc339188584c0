/*
 * Checks the error that wraps a failed file operation together with the exception behind it. It is
 * an AgentRequestError with the hostFailure code and a message built from both parts. Equality
 * looks at the operation and the cause, and raising or cloning through the base type keeps the
 * derived type.
 */
#include "core/contract/file_edit_failed_error.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {

// Each call makes a new exception object, so when two results compare equal it is by type and
// message, not by pointer.
std::exception_ptr stateError(const char* message) { return std::make_exception_ptr(StateError(QString::fromUtf8(message))); }

const FileEditOperation aWrite = WriteFileOperation{QStringLiteral("a.x"), QByteArray("ab")};

} // namespace

TEST(FileEditFailedError, IsAHostFailureNamingOperationAndCause)
{
    const FileEditFailedError error(aWrite, stateError("막혔다"));
    EXPECT_EQ(error.code(), AgentRequestErrorCode::hostFailure);
    // The operation appears in its own text form, where "ab" counts as 2 bytes, followed by the
    // text of the cause.
    EXPECT_EQ(error.message(), QStringLiteral("FileEditFailedError(WriteFileOperation(a.x, 2 bytes)): Bad state: 막혔다"));
    EXPECT_EQ(error.causeText(), QStringLiteral("Bad state: 막혔다"));
    EXPECT_THROW(std::rethrow_exception(error.cause()), StateError);
}

TEST(FileEditFailedError, EqualityFollowsOperationAndCause)
{
    const auto cause = stateError("x");
    const FileEditFailedError error(aWrite, cause);
    EXPECT_EQ(error, FileEditFailedError(aWrite, cause));
    EXPECT_EQ(error, FileEditFailedError(WriteFileOperation{QStringLiteral("a.x"), QByteArray("ab")}, stateError("x")));
    EXPECT_EQ(qHash(error), qHash(FileEditFailedError(aWrite, stateError("x"))));
    EXPECT_FALSE(error == FileEditFailedError(aWrite, stateError("y")));
    // The message is x again, but a FormatError is not a StateError, and that alone makes the
    // errors differ.
    EXPECT_FALSE(error == FileEditFailedError(aWrite, std::make_exception_ptr(FormatError(QStringLiteral("x")))));
    EXPECT_FALSE(error == FileEditFailedError(DeleteFileOperation{QStringLiteral("a.x")}, cause));
    // Same code and message are not enough: it is a different kind of error.
    EXPECT_FALSE(error == AgentRequestError(AgentRequestErrorCode::hostFailure, error.message()));
}

TEST(FileEditFailedError, RaisesAndClonesAsItsOwnType)
{
    const FileEditFailedError error(aWrite, stateError("x"));
    // Raise and clone are called through the base reference, so they must dispatch virtually, or
    // the operation and cause would be lost.
    const AgentRequestError& plain = error;
    EXPECT_THROW(plain.raise(), FileEditFailedError);
    const auto copy = plain.clone();
    ASSERT_NE(dynamic_cast<const FileEditFailedError*>(copy.get()), nullptr);
    EXPECT_EQ(*copy, error);
}
