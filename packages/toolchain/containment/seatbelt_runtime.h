#pragma once
// Turns an agent launch into a contained command: asks the profile source for the profile, writes it
// to a private file, proves once per profile key that the sandbox tool accepts it, and answers the
// sandbox tool's command line. Every refusal is ContainmentUnavailable and nothing is started.
//
// On this platform the sandbox tool is bubblewrap and a profile's text is its argument list, each
// argument ended by a NUL byte (the format of bubblewrap's own "--args"); the request's executable and
// arguments follow the profile's arguments.

#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/launcher/containment_runtime.h"

#include <QSet>
#include <QString>
#include <memory>

namespace varnel::toolchain {

class SeatbeltRuntime final : public ContainmentRuntime {
public:
    static constexpr int maxVerifiedKeys = 1024;

    struct Options {
        QString sandboxTool;
        QString verificationCommand;
    };
    static Options defaultOptions();

    explicit SeatbeltRuntime(std::shared_ptr<core::SeatbeltProfileSource> profiles);
    SeatbeltRuntime(std::shared_ptr<core::SeatbeltProfileSource> profiles, Options options);
    // What launchers are given to apply a profile source's profiles.
    static ContainmentRuntimeFactory factory(Options options = defaultOptions());

    bool requiresContainment() const override { return profiles_->requiresContainment(); }
    QCoro::Task<std::optional<ContainedCommand>> contain(core::ProcessLaunchRequest request, core::EnvironmentMap environment,
                                                         std::optional<int> proxyPort) override;

    // Empty until the first agent launch.
    const QString& profileFolder() const { return folder_; }

    // A profile's arguments from its text.
    static QList<QString> profileArguments(const QString& text);
    // The first non-blank line, trimmed and cut to 300 characters, or "(출력 없음)".
    static QString firstLine(const QString& output);

private:
    QCoro::Task<void> verify(QString profileText, QString key);

    std::shared_ptr<core::SeatbeltProfileSource> profiles_;
    Options options_;
    QString folder_;
    bool swept_ = false;
    QSet<QString> verifiedKeys_;
};

} // namespace varnel::toolchain
