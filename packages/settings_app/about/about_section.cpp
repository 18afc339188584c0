#include "settings_app/about/about_section.h"

#include "base/async.h"

#include <QStringList>

namespace varnel::settings_app {

AboutSection::AboutSection(QObject* parent) : QObject(parent) {}

void AboutSection::setInputs(AboutSectionInputs inputs)
{
    inputs_ = std::move(inputs);
    alert_ = inputs_.alert;
    runningVersion_.reset();
    const int generation = ++generation_;
    emit changed();
    if (inputs_.runningVersion)
        detach(readRunningVersion(inputs_.runningVersion, generation), QStringLiteral("reading the running version"));
}

QCoro::Task<void> AboutSection::readRunningVersion(std::function<QCoro::Task<std::optional<QString>>()> read, int generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> label;
    try {
        label = co_await read();
    } catch (...) {
        // Without the label the card still shows the build's two.
        co_return;
    }
    if (!guard.alive() || generation != generation_)
        co_return;
    runningVersion_ = std::move(label);
    emit changed();
}

QString AboutSection::versions() const
{
    QStringList parts;
    if (runningVersion_ && !runningVersion_->isEmpty())
        parts << *runningVersion_;
    for (const QString& label : {inputs_.toolkitVersion, inputs_.runtimeVersion})
        if (!label.isEmpty())
            parts << label;
    return parts.join(QStringLiteral(" · "));
}

void AboutSection::manage()
{
    if (inputs_.manage)
        inputs_.manage();
}

} // namespace varnel::settings_app
