#pragma once
// The one failure type of the operational-log feature. Callers branch on its kind only; the two
// tool flags refine `unavailable` so that the message can say what to install.
#include "base/enum_text.h"
#include "base/failures.h"

#include <QString>
#include <exception>

namespace varnel::projects_app {

VARNEL_ENUM(OperationalLogFailureKind, authentication, cancelled, changed, denied, invalid, storage, unavailable)

class OperationalLogFailure : public VarnelError {
public:
    using Kind = OperationalLogFailureKind;

    explicit OperationalLogFailure(Kind kind) : kind_(kind) {}
    // `aws` could not be started because it is not installed.
    static OperationalLogFailure toolMissing();
    // The `aws` that answered is version 1, which refuses the options every call passes.
    static OperationalLogFailure versionTwoNeeded();

    Kind kind() const { return kind_; }
    bool isToolMissing() const { return toolMissing_; }
    bool needsVersionTwo() const { return versionTwoNeeded_; }
    // "OperationalLogFailure(<kind>)"
    QString text() const override;

private:
    Kind kind_;
    bool toolMissing_ = false;
    bool versionTwoNeeded_ = false;
};

// The Korean sentence the log screens show for any failure; whatever is no OperationalLogFailure
// gets the one of `unavailable`.
QString operationalLogFailureMessage(const std::exception& error);
QString operationalLogFailureMessage(const std::exception_ptr& error);

} // namespace varnel::projects_app
