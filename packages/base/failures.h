#pragma once
// The shared failure family. Every failure has one stable text form (`text()`), because many
// screens show "the failure's text" to people and tests compare it.

#include <QString>
#include <exception>
#include <optional>

namespace varnel {

class VarnelError : public std::exception {
public:
    // The stable, user-visible text of this failure.
    virtual QString text() const = 0;
    const char* what() const noexcept override;

private:
    mutable QByteArray whatCache_;
};

// A programming error: an argument that breaks a rule. Text: "Invalid argument (name): message: \"value\"".
class InvalidArgumentError : public VarnelError {
public:
    InvalidArgumentError(QString name, QString value, QString message);
    const QString& name() const { return name_; }
    const QString& value() const { return value_; }
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString name_, value_, message_;
};

// A broken invariant or an operation at the wrong time. Text: "Bad state: " + message.
class StateError : public VarnelError {
public:
    explicit StateError(QString message);
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// Bad content in something read (a stored file, a wire message). The message begins with the place
// read when there is one. Text: "FormatException: " + message.
class FormatError : public VarnelError {
public:
    explicit FormatError(QString message);
    // Builds "<where> — <reason>", or just the reason when `where` is empty.
    static FormatError at(const QString& where, const QString& reason);
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// What the operating system said about an error, when it said anything.
struct OsError {
    int code = 0;
    QString message;
    bool operator==(const OsError&) const = default;
};

// A file-system failure: its own message, the path it concerns and, when the OS reported one, the
// OS error. Text: "FileSystemException: message, path = 'p' (OS Error: text, errno = N)".
class FileSystemError : public VarnelError {
public:
    FileSystemError(QString message, QString path, std::optional<OsError> osError = std::nullopt);
    // A failure from the current errno value.
    static FileSystemError fromErrno(const QString& message, const QString& path, int errnoValue);
    const QString& message() const { return message_; }
    const QString& path() const { return path_; }
    const std::optional<OsError>& osError() const { return osError_; }
    QString text() const override;

private:
    QString message_, path_;
    std::optional<OsError> osError_;
};

// The text of any caught exception, for places that show "the failure's text".
QString errorText(const std::exception& error);
QString currentExceptionText(std::exception_ptr error);

} // namespace varnel
