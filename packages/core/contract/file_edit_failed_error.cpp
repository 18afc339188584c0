/*
 * Wraps a thrown cause in a hostFailure error and records the cause's text and type name at
 * construction. equals and hash use those strings, because exception pointers compare by identity
 * only. raise and clone are overridden so that the copy keeps the operation and cause.
 */
#include "core/contract/file_edit_failed_error.h"

#include <typeinfo>

namespace varnel::core {

namespace {

QString textOf(const std::exception_ptr& error) { return error ? currentExceptionText(error) : QString(); }

// Rethrowing is how the dynamic type is reached, as typeid on the caught reference names the
// derived class. A null cause, or one not derived from std::exception, gives an empty name.
QString typeNameOf(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLatin1(typeid(e).name());
    } catch (...) {
        return {};
    }
}

QString messageOf(const FileEditOperation& operation, const QString& causeText)
{
    return QStringLiteral("FileEditFailedError(") + toString(operation) + QStringLiteral("): ") + causeText;
}

} // namespace

// The base is built from the parameters before they are moved. The last two members read cause_,
// so it must stay declared ahead of them.
FileEditFailedError::FileEditFailedError(FileEditOperation operation, std::exception_ptr cause)
    : AgentRequestError(AgentRequestErrorCode::hostFailure, messageOf(operation, textOf(cause))),
      operation_(std::move(operation)),
      cause_(std::move(cause)),
      causeText_(textOf(cause_)),
      causeType_(typeNameOf(cause_))
{
}

bool FileEditFailedError::equals(const AgentRequestError& other) const
{
    // operator== has already matched the dynamic types, which makes this cast valid.
    const auto& that = static_cast<const FileEditFailedError&>(other);
    if (!(operation_ == that.operation_))
        return false;
    return cause_ == that.cause_ || (causeType_ == that.causeType_ && causeText_ == that.causeText_);
}

// cause_ is left out, because distinct exceptions with the same type and text compare equal and
// must hash alike.
size_t FileEditFailedError::hash(size_t seed) const { return qHashMulti(seed, qHash(operation_), causeType_, causeText_); }

void FileEditFailedError::raise() const { throw *this; }

std::shared_ptr<const AgentRequestError> FileEditFailedError::clone() const
{
    return std::make_shared<FileEditFailedError>(*this);
}

} // namespace varnel::core
