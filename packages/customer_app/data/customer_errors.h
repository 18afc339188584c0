#pragma once
// The failures of the hosted-service client. Each has one stable text form, used in logs and in
// fall-back messages; none carries a token, a session text or the body of an authentication call.

#include "base/failures.h"

#include <QString>
#include <chrono>
#include <exception>
#include <optional>

namespace varnel::customer_app {

// An error reply that no rule turned into a more specific failure.
class CustomerApiException : public VarnelError {
public:
    explicit CustomerApiException(int statusCode) : statusCode_(statusCode) {}
    int statusCode() const { return statusCode_; }
    QString text() const override;

private:
    int statusCode_;
};

class CustomerBuildFailed : public VarnelError {
public:
    explicit CustomerBuildFailed(std::optional<QString> code) : code_(std::move(code)) {}
    const std::optional<QString>& code() const { return code_; }
    QString text() const override;

private:
    std::optional<QString> code_;
};

// The build was cancelled, overtaken by another account, or not finished in time; nobody is told
// about it.
class CustomerBuildCancelled : public VarnelError {
public:
    QString text() const override;
};

class CustomerIdeAiException : public VarnelError {
public:
    explicit CustomerIdeAiException(QString code) : code_(std::move(code)) {}
    const QString& code() const { return code_; }
    QString text() const override;

private:
    QString code_;
};

class CustomerRemoteException : public VarnelError {
public:
    explicit CustomerRemoteException(QString code) : code_(std::move(code)) {}
    const QString& code() const { return code_; }
    QString text() const override;

private:
    QString code_;
};

class CustomerServiceUnavailable : public VarnelError {
public:
    QString text() const override;
};

// A refusal of the knowledge calls; `message` is what the person is shown.
class CustomerKnowledgeException : public VarnelError {
public:
    explicit CustomerKnowledgeException(QString code) : code_(std::move(code)) {}
    const QString& code() const { return code_; }
    QString message() const;
    QString text() const override { return message(); }

private:
    QString code_;
};

class CustomerAiTokenLimit : public VarnelError {
public:
    QString text() const override;
};

// The three ways a request can fail below HTTP, kept apart because callers treat them differently.
// The connection failed or broke (the client's own error text).
class CustomerNetworkError : public VarnelError {
public:
    explicit CustomerNetworkError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// The client reported the request aborted.
class CustomerRequestAborted : public VarnelError {
public:
    QString text() const override;
};

// The whole exchange took longer than its limit.
class CustomerRequestTimeout : public VarnelError {
public:
    explicit CustomerRequestTimeout(std::chrono::milliseconds limit) : limit_(limit) {}
    std::chrono::milliseconds limit() const { return limit_; }
    QString text() const override;

private:
    std::chrono::milliseconds limit_;
};

// A reply member that is missing or of another type. Kept apart from FormatError (a broken rule),
// because build-status reads retry format errors but not type errors.
class CustomerTypeError : public VarnelError {
public:
    explicit CustomerTypeError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// A time-out, a failure of the connection below HTTP, or the statuses 408, 429 and 500 and above:
// waiting and trying again may help.
bool isTransientCustomerFailure(const std::exception_ptr& failure);

} // namespace varnel::customer_app
