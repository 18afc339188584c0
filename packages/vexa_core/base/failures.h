#pragma once
// The failures the design core raises. They keep the text forms of core's failure family, and
// what() gives that text, so code above that shows "the failure's text" needs no special case.

#include <QString>
#include <exception>
#include <optional>

namespace varnel::vexa_core {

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

} // namespace varnel::vexa_core
