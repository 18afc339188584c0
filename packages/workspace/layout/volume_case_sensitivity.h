#pragma once
// Whether the volume holding a workspace compares file names without regard to case. A volume that
// cannot be measured counts as case-insensitive, so history keys fold case rather than split a file.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::workspace {

class VolumeCaseSensitivity {
public:
    VolumeCaseSensitivity(bool caseInsensitive, bool measured, std::optional<QString> failure = std::nullopt)
        : caseInsensitive_(caseInsensitive), measured_(measured), failure_(std::move(failure)) {}

    // Creates and deletes a probe file in `directory` (creating the folder); never fails.
    static QCoro::Task<VolumeCaseSensitivity> probe(QString directory);

    bool caseInsensitive() const { return caseInsensitive_; }
    bool measured() const { return measured_; }
    const std::optional<QString>& failure() const { return failure_; }
    QString toString() const;
    bool operator==(const VolumeCaseSensitivity&) const = default;

private:
    bool caseInsensitive_;
    bool measured_;
    std::optional<QString> failure_;
};

} // namespace varnel::workspace
