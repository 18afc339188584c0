#pragma once
// An instant read from or written to a stored record, together with the exact text that stands for
// it. Records read back from a journal are filed again verbatim, so the text is kept as read rather
// than re-formatted (local times would otherwise shift across a change of time zone or DST).

#include "base/iso_time.h"

#include <QString>
#include <optional>

namespace varnel::workspace {

class IsoInstant {
public:
    // The local wall-clock form without zone designator, as the gate stamps its records.
    static IsoInstant local(varnel::Timestamp at);
    // The UTC form with "Z".
    static IsoInstant utc(varnel::Timestamp at);
    // Any ISO-8601 date, or date and time, that varnel::parseIso accepts; nothing otherwise.
    static std::optional<IsoInstant> parse(const QString& text);

    varnel::Timestamp at() const { return at_; }
    const QString& text() const { return text_; }
    QString toString() const { return text_; }

    bool operator==(const IsoInstant& other) const { return at_ == other.at_; }

private:
    IsoInstant(varnel::Timestamp at, QString text) : at_(at), text_(std::move(text)) {}
    varnel::Timestamp at_;
    QString text_;
};

} // namespace varnel::workspace
