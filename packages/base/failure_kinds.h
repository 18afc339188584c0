#pragma once
// Failure kinds beside the shared family of base/failures.h: work that ran out of time, and an
// argument refusal whose text leaves out the refused value.

#include "base/failures.h"

namespace varnel {

// Work that did not finish within its time limit. Text: "TimeoutException: " + message.
class TimeoutError : public VarnelError {
public:
    explicit TimeoutError(QString message);
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// An argument refused without repeating it: "Invalid argument (name): message". A screen that shows
// the text then ends with the message and never echoes what the person typed.
class UnquotedArgumentError : public InvalidArgumentError {
public:
    UnquotedArgumentError(QString name, QString message);
    QString text() const override;
};

} // namespace varnel
