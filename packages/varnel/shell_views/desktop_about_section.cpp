/*
 * Turns the update session's state into the About section's single alert and supplies its version
 * labels. setSource() starts two independent coroutines, one opening the session and one reading
 * the running version, and either may finish first. Both compare the generation they were started
 * with against the current one, so a late answer for a replaced source changes nothing. Their
 * results, and each later status change of the session, end in changed(), on which
 * fillAboutSection() fills the settings page again.
 */
#include "varnel/shell_views/desktop_about_section.h"

#include "settings_app/about/about_section.h"
#include "update_app/service/varnel_update_service.h"
#include "varnel/shell_views/desktop_connection_notice.h"

#include <QtGlobal>

namespace varnel::app {

using namespace update_app;

DesktopUpdateSource desktopUpdateSource(VarnelUpdateService& service)
{
    // The service's address is the identity, so two sources made from one service count as the
    // same. The functions hold a reference, so the service must outlive the source.
    return {&service, [&service] { return service.openSession(); }, [&service] { return service.currentVersionLabel(); }};
}

QString desktopToolkitVersionLabel()
{
    // Joined from literals at compile time, so it names the Qt version built against, not the one
    // loaded at run time.
    return QStringLiteral("Qt " QT_VERSION_STR);
}

QString desktopRuntimeVersionLabel()
{
#if defined(__clang__)
    // Clang defines __GNUC__ too, so it has to be tested first. Its version text can end in a
    // space, hence the trim.
    return QStringLiteral("C++ Clang " __clang_version__).trimmed();
#elif defined(__GNUC__)
    return QStringLiteral("C++ GCC " __VERSION__);
#else
    return QStringLiteral("C++");
#endif
}

std::optional<DesktopAboutAlertPlan> planDesktopAboutAlert(const VarnelUpdateStatus& status,
    const std::optional<QString>& currentVersion, double width, double textScale)
{
    DesktopAboutAlertPlan plan;
    if (const auto* available = std::get_if<VarnelUpdateAvailable>(&status)) {
        plan.title = QStringLiteral("새 버전 ") + available->version + QStringLiteral(" 이 있어요");
        // The session may open before the version is read. The title then stands without the
        // bracketed part until readVersion() reports its change.
        if (currentVersion)
            plan.title += QStringLiteral(" (지금 ") + *currentVersion + u')';
        plan.message = QStringLiteral("받는 동안 계속 쓸 수 있어요. 다 받으면 다시 시작해 적용해요. 저장 안 한 파일과 실행 중인 작업은 먼저 정리하도록 안내해요.");
        plan.buttonText = QStringLiteral("받아서 다시 시작");
    } else if (std::holds_alternative<VarnelUpdateDownloading>(status)) {
        plan.title = QStringLiteral("업데이트를 받고 있어요");
        plan.message = QStringLiteral("받는 동안 계속 쓸 수 있어요. 업데이트 창에서 진행 상황을 확인할 수 있어요.");
        plan.buttonText = QStringLiteral("진행 상황 보기");
    } else if (std::holds_alternative<VarnelUpdateReady>(status)) {
        plan.title = QStringLiteral("업데이트를 모두 받았어요");
        plan.message = QStringLiteral("저장하지 않은 파일과 실행 중인 작업을 확인한 뒤 다시 시작해 적용해요.");
        plan.buttonText = QStringLiteral("다시 시작해 적용");
    } else {
        // Any other status gives no alert at all, and alertFor() passes that on as an empty map.
        return std::nullopt;
    }
    // At text scale 1, a width of 559 is compact, with a button 44 high and a gap of 12, while 560
    // is not, giving 32 and 0. Large text makes any width compact.
    plan.compact = width < kDesktopAboutCompactBelow || desktopScaledTextTooLarge(textScale);
    plan.buttonHeight = plan.compact ? 44 : 32;
    plan.buttonBottomGap = plan.compact ? 12 : 0;
    return plan;
}

DesktopAboutSection::DesktopAboutSection(std::function<void()> manage, QObject* parent)
    : QObject(parent), manage_(std::move(manage))
{
    // Connected first, so that every binding notified reads the new count.
    connect(this, &DesktopAboutSection::changed, this, [this] { ++revision_; });
}

QVariantMap DesktopAboutSection::alertFor(double width, double textScale) const
{
    const auto plan = alert(width, textScale);
    // QML sees an empty object here, which still counts as true, so a binding has to test a field
    // such as key.
    if (!plan)
        return {};
    return {{QStringLiteral("key"), plan->key},
            {QStringLiteral("title"), plan->title},
            {QStringLiteral("message"), plan->message},
            {QStringLiteral("buttonKey"), plan->buttonKey},
            {QStringLiteral("buttonText"), plan->buttonText},
            {QStringLiteral("compact"), plan->compact},
            {QStringLiteral("buttonHeight"), plan->buttonHeight},
            {QStringLiteral("buttonBottomGap"), plan->buttonBottomGap}};
}

void DesktopAboutSection::setSource(DesktopUpdateSource source)
{
    // A source without an identity is never taken for the current one and starts everything again.
    if (source.identity && source.identity == identity_)
        return;
    identity_ = source.identity;
    // Raised before anything is started, so coroutines still waiting on the previous source find a
    // different number and stop.
    const int generation = ++generation_;
    if (sessionConnection_)
        disconnect(sessionConnection_);
    // Everything learned from the old source is cleared before the signal, so listeners see no
    // alert and no version rather than stale ones.
    session_ = nullptr;
    currentVersion_.reset();
    versionKnown_ = false;
    emit changed();
    detach(open(source, generation), QStringLiteral("opening the update session for the about section"));
    // The shared operation lets readVersion() and runningVersion() wait on one request. Without a
    // label function it stays unstarted, and versionKnown() stays false.
    version_ = source.currentVersionLabel ? SharedOperation<std::optional<QString>>(source.currentVersionLabel())
                                          : SharedOperation<std::optional<QString>>();
    if (version_.isStarted())
        detach(readVersion(generation), QStringLiteral("reading the running version for the about section"));
}

QCoro::Task<void> DesktopAboutSection::open(DesktopUpdateSource source, int generation)
{
    // Taken before the first suspension, because the section may be destroyed while the coroutine
    // waits. The source is a by-value parameter for a like reason: the coroutine keeps its own
    // copy.
    const LifetimeGuard guard = lifetime_.guard();
    VarnelUpdateSession* session = co_await source.openSession();
    // The guard must be asked first, since generation_ is a member and may be read only while the
    // section lives.
    if (!guard.alive() || generation != generation_)
        co_return;
    session_ = session;
    if (session)
        sessionConnection_ = connect(session, &VarnelUpdateSession::statusChanged, this, &DesktopAboutSection::changed);
    emit changed();
}

QCoro::Task<void> DesktopAboutSection::readVersion(int generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> label = co_await version_.future();
    if (!guard.alive() || generation != generation_)
        co_return;
    currentVersion_ = std::move(label);
    // Set even when the label came back empty, which tells "answered without a version" from "not
    // answered yet".
    versionKnown_ = true;
    emit changed();
}

std::optional<DesktopAboutAlertPlan> DesktopAboutSection::alert(double width, double textScale) const
{
    if (!session_)
        return std::nullopt;
    return planDesktopAboutAlert(session_->status(), currentVersion_, width, textScale);
}

void DesktopAboutSection::manage()
{
    if (manage_)
        manage_();
}

void fillAboutSection(settings_app::AboutSection& about, DesktopAboutSection& section, QObject* alertView)
{
    const auto refill = [&about, section = QPointer(&section), alertView = QPointer(alertView)] {
        if (!section)
            return;
        // Width and scale affect only the layout, never whether there is an alert, so any values
        // would do here.
        const bool hasAlert = section->alert(kDesktopAboutCompactBelow, 1).has_value();
        // Each refill passes a new function, but all of them reach the source's one shared
        // request, so filling again does not ask the service again.
        about.setInputs({.runningVersion = [section]() -> QCoro::Task<std::optional<QString>> {
                             if (!section)
                                 co_return std::nullopt;
                             std::optional<QString> label = co_await section->runningVersion();
                             co_return label;
                         },
                         .toolkitVersion = section->toolkitVersion(),
                         .runtimeVersion = section->runtimeVersion(),
                         .manage = [section] {
                             if (section)
                                 section->manage();
                         },
                         .alert = hasAlert ? alertView.data() : nullptr});
    };
    refill();
    // With the About section as context the connection ends when it is destroyed, which keeps the
    // captured reference valid for each call.
    QObject::connect(&section, &DesktopAboutSection::changed, &about, refill);
}

} // namespace varnel::app
