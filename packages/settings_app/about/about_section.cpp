/*
 * Keeps the about card's two separate activities going: showing version labels and opening the
 * documentation. setInputs announces the new inputs at once and starts a detached read that adds
 * the running version later. openDocs raises a busy flag that the detached openDocsSite lowers
 * again. Both coroutines take a lifetime guard before they first suspend and test it before they
 * touch a member afterwards.
 */
#include "settings_app/about/about_section.h"

#include "base/async.h"

#include <QStringList>

namespace varnel::settings_app {

AboutSection::AboutSection(QObject* parent) : AboutSection(AboutSectionActions{}, parent) {}

// actions_ is declared before licenses_, so it is filled by the time its licences are read; the
// parameter itself has been moved from by then.
AboutSection::AboutSection(AboutSectionActions actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), licenses_(new LicensesDialogModel(actions_.licences, this))
{
}

void AboutSection::setInputs(AboutSectionInputs inputs)
{
    inputs_ = std::move(inputs);
    alert_ = inputs_.alert;
    runningVersion_.reset();
    // An answer still on its way carries the old number and fails the comparison in
    // readRunningVersion.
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
    // The guard comes first, because generation_ may be read only while the section exists. After
    // a second setInputs generation_ is 2, so a read started with 1 ends here.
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
    // Empty labels are skipped so that no separator is left dangling: "A" and "" give "A", not "A
    // · ".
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

namespace varnel::settings_app {

QString AboutSection::error() const
{
    return docsFailed_ ? QStringLiteral("문서를 열지 못했어요. 다시 눌러 주세요.") : QString();
}

void AboutSection::openDocs()
{
    // docsAvailable also covers an unset openUrl, which openDocsSite calls without a test of its
    // own.
    if (openingDocs_ || !docsAvailable())
        return;
    openingDocs_ = true;
    docsFailed_ = false;
    emit docsChanged();
    detach(openDocsSite(actions_.docsUrl), QStringLiteral("opening the documentation"));
}

QCoro::Task<void> AboutSection::openDocsSite(QUrl url)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A copy in the coroutine's frame, so the callable outlives the section while its task is
    // awaited.
    const UrlOpener open = actions_.openUrl;
    bool opened = false;
    try {
        QCoro::Task<bool> opening = open(std::move(url));
        opened = co_await opening;
    } catch (...) {
        opened = false;
    }
    if (!guard.alive())
        co_return;
    docsFailed_ = !opened;
    openingDocs_ = false;
    emit docsChanged();
}

} // namespace varnel::settings_app
