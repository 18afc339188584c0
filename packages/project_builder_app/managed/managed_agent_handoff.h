#pragma once
// Passing one managed conversation's work to a new conversation on another provider: the packet the
// person reviews, the summary the receiving agent acknowledges it with, and the shared state of one
// hand-off.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::project_builder_app {

VARNEL_ENUM(ManagedHandoffPhase, receiving, review, ready, failed)

// Immutable; every text is stored redacted and trimmed.
class ManagedHandoffPacket {
public:
    static constexpr qsizetype maxTextLength = 12000;
    static constexpr qsizetype maxEncodedLength = 24000;

    // InvalidArgumentError "Handoff text is too long" for a text or transcript item longer than
    // maxTextLength as given; "A bounded, reviewed goal is required" for an empty goal or an
    // encoded form longer than maxEncodedLength.
    ManagedHandoffPacket(const QString& goal, const QString& completed, const QString& remaining = {},
                         const QString& rules = {}, const QList<QString>& transcript = {});

    const QString& goal() const { return goal_; }
    const QString& completed() const { return completed_; }
    const QString& remaining() const { return remaining_; }
    const QString& rules() const { return rules_; }
    const QList<QString>& transcript() const { return transcript_; }
    // Compact JSON with non-ASCII characters as they are; "transcript" only when there is one.
    const QString& encoded() const { return encoded_; }

    bool operator==(const ManagedHandoffPacket&) const = default;

private:
    QString goal_, completed_, remaining_, rules_;
    QList<QString> transcript_;
    QString encoded_;
};

struct ManagedHandoffSummary {
    QString completed;
    QString remaining;
    QString rules;
    QString files;
    bool operator==(const ManagedHandoffSummary&) const = default;
};

// One hand-off; both conversations refer to the same value.
struct ManagedHandoff {
    QString sourceId;
    QString targetId;
    QString sourceLabel;
    QString targetLabel;
    ManagedHandoffPacket packet;
    ManagedHandoffPhase phase = ManagedHandoffPhase::receiving;
    std::optional<ManagedHandoffSummary> summary;
    std::optional<QString> error;
};

} // namespace varnel::project_builder_app
