/*
 * Derives what a project's detail page shows from the entry, sessions, deployment source and clock
 * handed to it. Texts, colours and rows are computed afresh on each read, so the setters' main
 * duty after storing a value is to emit the signals of the properties that depend on it. Status
 * and repository line both start from the deployment source's reading for the project's path. Page
 * commands go the other way, through the stored actions, some of them held back while the project
 * folder is missing.
 */
#include "renewal_app/projects/renewal_project_detail_model.h"

#include "projects_app/registry/project_paths.h"
#include "renewal_app/projects/renewal_project_texts.h"
#include "renewal_app/sessions/renewal_session_status.h"
#include "ui/theme/varnel_fonts.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QTextBoundaryFinder>

namespace varnel::renewal_app {

namespace {

constexpr quint32 kDetailAmber = 0xFFE7A719;
constexpr quint32 kDetailGreen = 0xFF14C37E;
constexpr quint32 kDetailGrey = 0xFFB1B5BA;

enum Tone { neutral = 0, info = 2, success = 3, warning = 4, destructive = 5 };

struct Tab {
    int id;
    const char16_t* label;
};

// Display order; the identifiers are those the keys and the selection use.
constexpr Tab kTabs[] = {{0, u"개요"}, {3, u"화면"}, {1, u"세션"}, {4, u"배포"}, {5, u"환경 변수"}, {6, u"로그"}, {2, u"설정"}};

bool oneOf(const QString& status, std::initializer_list<const char16_t*> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](const char16_t* text) { return status == QStringView(text); });
}

// Actions may be left unset, and calling an empty std::function would throw.
void run(const std::function<void()>& action)
{
    if (action)
        action();
}

// Takes the action by value so that the coroutine keeps its own copy while suspended, even if
// setActions replaces the stored one.
QCoro::Task<void> runPreview(std::function<QCoro::Task<void>()> action)
{
    try {
        co_await action();
    } catch (...) {
        // The shell reports its own failures; the page has no failure path.
    }
}

} // namespace

// Compares the whole status text, so a status not listed here, or an empty one, gets the neutral
// tone; "실행 중" gives info, 2.
int renewalSessionTone(const QString& status)
{
    if (status == u"실패")
        return destructive;
    if (status == u"완료")
        return success;
    if (oneOf(status, {u"진행 중", u"실행 중", u"준비 중"}))
        return info;
    if (oneOf(status, {u"확인 대기", u"검토 대기"}))
        return warning;
    return neutral;
}

double renewalProjectDetailPadding(double width, bool horizontal)
{
    if (width < 600)
        return 16;
    return horizontal ? 36 : 30;
}

RenewalProjectDetailModel::RenewalProjectDetailModel(QObject* parent) : QObject(parent) {}

void RenewalProjectDetailModel::setProject(projects_app::ProjectEntry project)
{
    project_ = std::move(project);
    emit projectChanged();
    // The status and repository line read the project too but notify through headerChanged, so
    // projectChanged alone would leave them stale.
    emit headerChanged();
}

void RenewalProjectDetailModel::setSessions(QList<RenewalSession> sessions)
{
    sessions_ = std::move(sessions);
    emit sessionsChanged();
    // The tabs property notifies through projectChanged, and the sessions tab's badge is the
    // session count.
    emit projectChanged();
}

void RenewalProjectDetailModel::setDeployments(RenewalDeploymentSource* deployments)
{
    // Cuts the old source off before it is replaced. Without this its changes would still refresh
    // the header, and setting the same source twice would connect it twice.
    if (deployments_)
        disconnect(deployments_, nullptr, this, nullptr);
    deployments_ = deployments;
    // Signal to signal is enough, because the reading is not cached: the header's properties fetch
    // it again.
    if (deployments_)
        connect(deployments_, &RenewalDeploymentSource::changed, this, &RenewalProjectDetailModel::headerChanged);
    emit headerChanged();
}

void RenewalProjectDetailModel::setClock(const Clock* clock)
{
    // Keeps the pointer alone, so the clock must outlive the model or be replaced first.
    clock_ = clock;
    emit headerChanged();
}

QString RenewalProjectDetailModel::initial() const
{
    if (project_.name.isEmpty())
        return QString();
    // Cuts at a grapheme and not at a UTF-16 unit: for a name starting with "e" and a combining
    // accent the boundary is 2, and both units are kept.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, project_.name);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary gives -1 when it finds no boundary; one unit is taken then.
    return project_.name.left(end > 0 ? end : 1);
}

std::optional<RenewalDeploymentReading> RenewalProjectDetailModel::reading() const
{
    // The guarded pointer turns null when the source is destroyed, which then reads the same as no
    // source.
    return deployments_ ? deployments_->forProject(project_.path) : std::nullopt;
}

RenewalProjectDetailStatus RenewalProjectDetailModel::status() const
{
    // Comes first so that a missing folder outranks a live release.
    if (project_.missing)
        return RenewalProjectDetailStatus::missing;
    const std::optional<RenewalDeploymentReading> found = reading();
    const Timestamp now = clock_ ? clock_->now() : nowTimestamp();
    if (found && isRenewalProjectLive(found->production, now))
        return RenewalProjectDetailStatus::live;
    return RenewalProjectDetailStatus::local;
}

QString RenewalProjectDetailModel::statusText() const
{
    switch (status()) {
    case RenewalProjectDetailStatus::missing: return QStringLiteral("폴더 없음");
    case RenewalProjectDetailStatus::live: return QStringLiteral("운영 중");
    case RenewalProjectDetailStatus::local: break;
    }
    return QStringLiteral("로컬 프로젝트");
}

QColor RenewalProjectDetailModel::statusColor() const
{
    switch (status()) {
    case RenewalProjectDetailStatus::missing: return QColor::fromRgba(kDetailAmber);
    case RenewalProjectDetailStatus::live: return QColor::fromRgba(kDetailGreen);
    case RenewalProjectDetailStatus::local: break;
    }
    return QColor::fromRgba(kDetailGrey);
}

QString RenewalProjectDetailModel::repositoryLine() const
{
    const std::optional<RenewalDeploymentReading> found = reading();
    // The last part of the repository is shown with the workflow: "owner/name" and "ci.yml" give
    // "name · ci.yml". Without a connection the name derived from the project path stands in.
    if (found && found->configuration)
        return found->configuration->repository.section(u'/', -1) + QStringLiteral(" · ") + found->configuration->workflowRef;
    return projects_app::projectNameOf(project_.path);
}

bool RenewalProjectDetailModel::tabEnabled(int id) const
{
    // Tab 6 is listed but cannot be selected. Tabs 4 and 5 need the project folder, 0 to 3 stay
    // open without it, and an unknown id is refused.
    if (id == 6)
        return false;
    if (id == 4 || id == 5)
        return !project_.missing;
    return id >= 0 && id <= 3;
}

QVariantList RenewalProjectDetailModel::tabs() const
{
    QVariantList list;
    for (const Tab& tab : kTabs) {
        // The id is not the position: the tab shown second has id 3. Only id 1 carries a count,
        // which may be 0; -1 means no badge.
        list.append(QVariantMap{{QStringLiteral("id"), tab.id},
                                {QStringLiteral("label"), QString::fromUtf16(tab.label)},
                                {QStringLiteral("enabled"), tabEnabled(tab.id)},
                                {QStringLiteral("badge"), tab.id == 1 ? sessionCount() : -1}});
    }
    return list;
}

void RenewalProjectDetailModel::selectTab(int id)
{
    if (!tabEnabled(id))
        return;
    // Tests the old selection, so it must run before the assignment below: coming from another tab
    // keeps the key, and pressing the screens tab again raises it from, say, 0 to 1.
    if (id == 3 && selectedTab_ == 3)
        ++screensReloadKey_;
    selectedTab_ = id;
    // Emitted even when the selection stays the same, since the reload key notifies through this
    // signal too.
    emit tabChanged();
}

QVariantMap RenewalProjectDetailModel::sessionRow(int index) const
{
    // The index is not checked here; both callers loop within the list's size.
    const RenewalSession& session = sessions_[index];
    const QString agent = session.agent.value_or(QString());
    const QString detail = session.detail.value_or(QString());
    // The subtitle is the agent whenever one is set, even an empty text, and the detail otherwise.
    return {
        {QStringLiteral("index"), index},
        {QStringLiteral("id"), session.id},
        {QStringLiteral("title"), session.title},
        {QStringLiteral("status"), session.status},
        {QStringLiteral("subtitle"), session.agent ? agent : detail},
        {QStringLiteral("agentLabel"), QVariant::fromValue<QObject*>(session.agentLabel.data())},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("tone"), renewalSessionTone(session.status)},
        {QStringLiteral("tagColor"), columnHeaderColor(session.column())},
    };
}

QVariantList RenewalProjectDetailModel::sessionRows() const
{
    QVariantList rows;
    for (int i = 0; i < sessions_.size(); ++i)
        rows.append(sessionRow(i));
    return rows;
}

QVariantList RenewalProjectDetailModel::recentSessionRows() const
{
    QVariantList rows;
    // Takes the first two rows, or fewer if the list is shorter. Nothing is sorted here, so which
    // sessions count as recent follows from the order given to setSessions.
    for (int i = 0; i < std::min<qsizetype>(2, sessions_.size()); ++i)
        rows.append(sessionRow(i));
    return rows;
}

QString RenewalProjectDetailModel::originText() const { return renewalProjectOriginText(project_.source); }
QString RenewalProjectDetailModel::addedText() const { return renewalProjectDate(project_.addedAt); }
QString RenewalProjectDetailModel::lastOpenedText() const { return renewalProjectLastOpenedText(project_.lastOpenedAt); }
QString RenewalProjectDetailModel::monoFamily() const { return ui::VarnelFonts::monoFamily(); }

QVariant RenewalProjectDetailModel::metadataDialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 520});
}

void RenewalProjectDetailModel::back() { run(actions_.onBack); }

void RenewalProjectDetailModel::openCode()
{
    // Opening code, a new worktree, the preview and a deployment are skipped while the folder is
    // missing; back, showBoard, rename and remove still work then.
    if (!project_.missing)
        run(actions_.onOpenCode);
}

void RenewalProjectDetailModel::newWorktree()
{
    if (!project_.missing)
        run(actions_.onNewWorktree);
}

void RenewalProjectDetailModel::preview()
{
    // An empty action is ruled out before the coroutine starts. The returned task is dropped on
    // purpose: a QCoro task starts at once and runs on without its handle.
    if (!project_.missing && actions_.onPreview)
        runPreview(actions_.onPreview);
}

void RenewalProjectDetailModel::deploy()
{
    if (!project_.missing)
        run(actions_.onDeploy);
}

void RenewalProjectDetailModel::openSession(int index)
{
    // An index outside the list is ignored. The action takes the session by value, so it may
    // replace the session list while it runs.
    if (index >= 0 && index < sessions_.size() && actions_.onOpenSession)
        actions_.onOpenSession(sessions_[index]);
}

void RenewalProjectDetailModel::showBoard() { run(actions_.onShowBoard); }
void RenewalProjectDetailModel::rename() { run(actions_.onRename); }
void RenewalProjectDetailModel::remove() { run(actions_.onRemove); }

} // namespace varnel::renewal_app
