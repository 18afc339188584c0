#pragma once
// The address rule the run-output parsers share: a loopback host ("localhost", "127.0.0.1", "::1"),
// an explicit port from 1 to 65535, no user information, and the scheme of its kind.

#include "runner/output/output_line_buffer.h"

#include <QRegularExpression>
#include <QUrl>
#include <optional>

namespace varnel::runner {

enum class AddressKind { page, debugService };

std::optional<QUrl> acceptedAddress(const QString& text, AddressKind kind);

// Scans the complete lines of each chunk for `pattern` (its first group is the address) and answers
// the last address of the chunk that passes the rule.
class AddressLineScanner {
public:
    AddressLineScanner(QRegularExpression pattern, AddressKind kind) : pattern_(std::move(pattern)), kind_(kind) {}
    std::optional<QUrl> add(QStringView chunk);
    const QString& carryOver() const { return lines_.carryOver(); }
    // The accepted address of one complete line already without ANSI sequences, for a reader that
    // splits the output once for several parsers.
    std::optional<QUrl> cleanLine(QStringView text) const;

private:
    QRegularExpression pattern_;
    AddressKind kind_;
    OutputLineBuffer lines_;
};

} // namespace varnel::runner
