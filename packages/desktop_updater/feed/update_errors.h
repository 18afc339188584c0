#pragma once
// The update engine's failures that the runtime's family lacks. Format and state refusals are the
// runtime's FormatError and StateError carrying the feed's fixed English messages.

#include "base/failures.h"

namespace varnel::desktop_updater {

// An operation the engine refuses to perform (an update URL of a scheme it does not fetch).
// Text: "Unsupported operation: " + message.
class UnsupportedOperationError : public varnel::VarnelError {
public:
    explicit UnsupportedOperationError(QString message);
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString message_;
};

// A feed value of the wrong JSON type where a string, integer, boolean, list or object is read.
// Text: "TypeError: <key> must be <expected>, found <found>".
class JsonTypeError : public varnel::VarnelError {
public:
    JsonTypeError(QString key, QString expected, QString found);
    const QString& key() const { return key_; }
    const QString& expected() const { return expected_; }
    const QString& found() const { return found_; }
    QString text() const override;

private:
    QString key_, expected_, found_;
};

// Every refusal of a feed, archive or stage check: the runtime's FormatError with its fixed message.
[[noreturn]] void throwFormatError(const QString& message);

} // namespace varnel::desktop_updater
