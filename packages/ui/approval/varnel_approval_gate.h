#pragma once
// The guard before "허용": the pending changes may be approved only once every one of them has been
// opened in the review. The managed agent views decide `allOpened` (the opened files cover every
// path the pending proposals touch); the gate takes it as given.

#include <QMetaType>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

class VarnelApprovalGate {
public:
    // No pending change, nothing opened.
    VarnelApprovalGate() = default;
    VarnelApprovalGate(bool allOpened, int count) : allOpened_(allOpened), count_(count) {}

    // Shown when there is nothing to approve although approval is awaited.
    static QString noChangesReason();

    bool allOpened() const { return allOpened_; }
    int count() const { return count_; }
    bool isEmpty() const { return count_ < 1; }
    bool canApprove() const { return allOpened_ && count_ > 0; }
    // Why approval is not available; none when it is.
    std::optional<QString> blockedReason() const;

    // "VarnelApprovalGate(allOpened: true, count: 2)".
    QString toString() const;

    bool operator==(const VarnelApprovalGate&) const = default;

private:
    bool allOpened_ = false;
    int count_ = 0;
};

size_t qHash(const VarnelApprovalGate& gate, size_t seed = 0);
void PrintTo(const VarnelApprovalGate& gate, std::ostream* out);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelApprovalGate)
