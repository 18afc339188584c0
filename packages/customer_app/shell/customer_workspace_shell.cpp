/*
 * Works out what the workspace frame shows, such as its content, breadcrumb, banner and account
 * texts, from the customer controller's current state. Most getters compute their answer on each
 * call and store nothing. The shell itself keeps the requested start, the publishing location and
 * the scope and page last seen for the full-stack apps. A change in the controller first tidies
 * that state, then brings the remote controller in line, and only then emits `changed`, so views
 * read settled values. The controller may be null, and the getters then fall back to empty or
 * signed-out answers.
 */
#include "customer_app/shell/customer_workspace_shell.h"

#include "base/async.h"
#include "ui/navigation/varnel_navigation_glyph.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QQmlEngine>
#include <QTextBoundaryFinder>

namespace varnel::customer_app {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The first user-perceived character of `text`.
QString firstGrapheme(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    // Keeps a surrogate pair or a letter with its combining marks whole, which left(1) alone would
    // split. Empty text gives an empty result.
    return end > 0 ? text.left(end) : text.left(1);
}

struct NavigationEntry {
    CustomerPage page;
    const char16_t* label;
    ui::VarnelNavigationGlyph glyph;
};

// The order here is the order in the sidebar. The editor and full-stack pages have no entry
// because navigationPage() maps them to the apps entry.
constexpr NavigationEntry navigationEntries[] = {
    {CustomerPage::home, u"홈", ui::VarnelNavigationGlyph::house},
    {CustomerPage::apps, u"내 앱", ui::VarnelNavigationGlyph::folderClosed},
    {CustomerPage::share, u"공유 · 출시", ui::VarnelNavigationGlyph::globe},
    {CustomerPage::knowledge, u"지식", ui::VarnelNavigationGlyph::waypoints},
    {CustomerPage::billing, u"요금제 · 결제", ui::VarnelNavigationGlyph::zap},
    {CustomerPage::settings, u"설정", ui::VarnelNavigationGlyph::settings},
};

QString pageLabel(CustomerPage page)
{
    switch (page) {
    case CustomerPage::home: return QStringLiteral("홈");
    case CustomerPage::apps: return QStringLiteral("내 앱");
    case CustomerPage::share: return QStringLiteral("공유 · 출시");
    case CustomerPage::knowledge: return QStringLiteral("지식");
    case CustomerPage::billing: return QStringLiteral("요금제 · 결제");
    case CustomerPage::settings: return QStringLiteral("설정");
    case CustomerPage::feedback: return QStringLiteral("버그 · 개선 제안");
    // These two get no fixed label. The breadcrumb names the full-stack page by its project before
    // it asks here, and the editor's stays empty.
    case CustomerPage::editor:
    case CustomerPage::fullstack: break;
    }
    return {};
}

} // namespace

QString publishingLabel(CustomerPublishingPage page) { return CustomerPublishingLocation{QString(), page, {}}.label(); }

CustomerWorkspaceShell::CustomerWorkspaceShell(CustomerWorkspaceShellParameters parameters, QObject* parent)
    : QObject(parent), parameters_(std::move(parameters)), controller_(parameters_.controller)
{
    remote_ = new CustomerRemoteController(parameters_.service, parameters_.timers, {}, this);
    accountMenu_ = new vexa_kit::PopoverController(this);
    // Keeps QML's garbage collector from deleting objects that the shell still uses.
    QQmlEngine::setObjectOwnership(remote_, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(accountMenu_, QQmlEngine::CppOwnership);
    if (controller_)
        controllerListener_ = connect(controller_, &CustomerController::changed, this, &CustomerWorkspaceShell::controllerChanged);
    connect(remote_, &CustomerRemoteController::changed, this, &CustomerWorkspaceShell::notify);
    // The controller may already hold a snapshot, and no signal will come for that state, so it is
    // taken in here.
    syncRemote();
}

CustomerWorkspaceShell::~CustomerWorkspaceShell()
{
    lifetime_.end();
    // Comes before the disposals so that a late controller signal cannot start work on a disposed
    // remote controller.
    disconnect(controllerListener_);
    remote_->dispose();
    accountMenu_->dispose();
}

CustomerWorkspaceShell* CustomerWorkspaceShell::maybeOf(QQuickItem* item)
{
    // Starts with the item itself and climbs its visual parents. A matching name whose `shell`
    // property holds no shell is passed over and the climb goes on.
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->objectName() == u"customer.workspace")
            if (auto* shell = qobject_cast<CustomerWorkspaceShell*>(at->property("shell").value<QObject*>()))
                return shell;
    return nullptr;
}

void CustomerWorkspaceShell::setView(QQuickItem* view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

void CustomerWorkspaceShell::notify() { emit changed(); }

void CustomerWorkspaceShell::controllerChanged()
{
    endDraft();
    syncRemote();
    notify();
}

void CustomerWorkspaceShell::endDraft()
{
    if (!controller_)
        return;
    // A publishing location belongs to one project on the share page, so leaving the page or
    // switching the project drops it. The generation goes up on each such pass, even when no
    // location was set.
    if (page() != CustomerPage::share || !publishingForCurrent()) {
        publishing_.reset();
        ++publishingGeneration_;
    }
    // The request for a new app ends once the editor is open on something other than a base start.
    // Until then home keeps showing the start view.
    if (startRequested_ && page() == CustomerPage::editor && !controller_->startingFromBase())
        startRequested_ = false;
}

void CustomerWorkspaceShell::syncRemote()
{
    if (!controller_)
        return;
    // The scope names whose full-stack apps are held: the signed-in user's id, or the account's
    // email without one. It stays empty while browsing, without a snapshot or when the server
    // cannot be used.
    std::optional<QString> scope;
    if (controller_->snapshot() && !controller_->browsing() && controller_->canUseServer())
        scope = controller_->signedInUserId().value_or(controller_->snapshot()->account.email);
    if (scope != remoteScope_) {
        remoteScope_ = scope;
        // Forgetting the page makes the check below see a new arrival, so a changed scope loads
        // again even when the page stays the same.
        remotePage_.reset();
        remote_->reset();
    }
    if (!remoteScope_)
        return;
    // The controller signals many changes on one page, so loading starts only when the page
    // differs from the last one seen. Going from apps to full-stack counts as a new arrival and
    // loads again.
    if (remotePage_ != page()) {
        remotePage_ = page();
        if (*remotePage_ == CustomerPage::apps || *remotePage_ == CustomerPage::fullstack)
            detach(remote_->load(), QStringLiteral("loading the full-stack apps for the shell"));
    }
}

bool CustomerWorkspaceShell::publishingForCurrent() const
{
    // Comparing ids matters because the controller can move to another project while a location
    // for the earlier one is still stored.
    return publishing_ && controller_ && controller_->project() && publishing_->projectId == controller_->project()->id;
}

// ---- derived ----

bool CustomerWorkspaceShell::signingIn() const { return !controller_ || (!controller_->snapshot() && !controller_->browsing()); }

bool CustomerWorkspaceShell::browsing() const { return controller_ && controller_->browsing(); }

CustomerPage CustomerWorkspaceShell::page() const { return controller_ ? controller_->page() : CustomerPage::home; }

bool CustomerWorkspaceShell::homeShowsApps() const
{
    // A requested start wins over existing apps, so a customer who already has apps can still
    // reach the start view from home.
    return !startRequested_ && controller_ && controller_->snapshot() && !controller_->snapshot()->projects.isEmpty();
}

bool CustomerWorkspaceShell::showsStart() const { return page() == CustomerPage::home && !browsing() && !homeShowsApps(); }

// True while starting from a base, and afterwards for a project that is still untouched or is the
// one the controller reports as customized. This decides between the two editors in content().
bool CustomerWorkspaceShell::baseFlow() const
{
    if (!controller_)
        return false;
    if (controller_->startingFromBase())
        return true;
    const std::optional<CustomerProject> project = controller_->project();
    return project && (project->isUntouchedBase() || controller_->customizedProjectId() == project->id);
}

bool CustomerWorkspaceShell::usesAppSidebar() const { return page() == CustomerPage::editor && !browsing(); }

CustomerPage CustomerWorkspaceShell::navigationPage() const
{
    const CustomerPage current = page();
    // Home with a requested start counts as apps, since it is the way to a new app and not the
    // home list.
    if (current == CustomerPage::editor || current == CustomerPage::fullstack || (current == CustomerPage::home && startRequested_))
        return CustomerPage::apps;
    return current;
}

QString CustomerWorkspaceShell::remoteTitle() const
{
    if (const std::optional<CustomerRemoteProject> project = remote_->project())
        return project->name;
    return QStringLiteral("풀스택 앱");
}

// Names the view to show. Home, editor and knowledge split into variants, and other pages use
// their own page name. It is empty while signing in, which comes first because page() reports home
// even without a controller.
QString CustomerWorkspaceShell::content() const
{
    if (signingIn())
        return {};
    switch (page()) {
    case CustomerPage::home: return homeShowsApps() ? QStringLiteral("homeApps") : QStringLiteral("start");
    case CustomerPage::editor:
        if (browsing())
            return QStringLiteral("browse");
        return baseFlow() ? QStringLiteral("baseEditor") : QStringLiteral("editor");
    case CustomerPage::knowledge: return currentProjectId().isEmpty() ? QStringLiteral("knowledgeNone") : QStringLiteral("knowledge");
    case CustomerPage::apps:
    case CustomerPage::fullstack:
    case CustomerPage::share:
    case CustomerPage::billing:
    case CustomerPage::settings:
    case CustomerPage::feedback: break;
    }
    return customerPageName(page());
}

// Adds the project to the view's name where the view depends on it, so the key changes with the
// project: "editor.p1" becomes "editor.p2". While starting from a base the key is just "base.",
// whatever project is current.
QString CustomerWorkspaceShell::contentKey() const
{
    const QString shown = content();
    // The controller needs no null check here, because content() gives "baseEditor" only when
    // baseFlow() found one.
    if (shown == u"baseEditor")
        return QStringLiteral("base.") + (controller_->startingFromBase() ? QString() : currentProjectId());
    if (shown == u"editor" || shown == u"knowledge")
        return shown + QLatin1Char('.') + currentProjectId();
    return shown;
}

QString CustomerWorkspaceShell::breadcrumb() const
{
    // Browsing is tested first because the sample's name replaces the label of whichever page is
    // open.
    if (browsing())
        return QStringLiteral("둘러보기 / 예시 · ") + browseSample_;
    if (showsStart() && startRequested_)
        return QStringLiteral("새 앱");
    const CustomerPage current = page();
    if (current == CustomerPage::fullstack)
        return QStringLiteral("내 앱 / ") + remoteTitle();
    // A location left from another project is ignored, and the plain page label is used instead.
    if (current == CustomerPage::share && publishingForCurrent())
        return publishingLabel(publishing_->page);
    return pageLabel(current);
}

bool CustomerWorkspaceShell::breadcrumbGoesBack() const
{
    // Needs a current location that carries a back action. Without one the breadcrumb is text
    // only.
    return !browsing() && page() == CustomerPage::share && publishingForCurrent() && bool(publishing_->back);
}

QString CustomerWorkspaceShell::workspaceName() const
{
    if (browsing())
        return QStringLiteral("예시 앱");
    if (!controller_ || !controller_->snapshot())
        return {};
    const CustomerAccount& account = controller_->snapshot()->account;
    // A business name of spaces counts as missing, so the person's display name takes its place.
    return blank(account.businessName) ? account.displayName : account.businessName;
}

QString CustomerWorkspaceShell::avatarLetter() const
{
    // Trimmed first, so that a leading space does not become the avatar's letter.
    const QString name = workspaceName().trimmed();
    return name.isEmpty() ? QStringLiteral("?") : firstGrapheme(name);
}

bool CustomerWorkspaceShell::admin() const
{
    return controller_ && controller_->snapshot() && controller_->snapshot()->account.role == CustomerRole::admin;
}

QString CustomerWorkspaceShell::searchPlaceholder() const
{
    return browsing() ? QStringLiteral("앱, 세션, 파일 검색 · 명령 실행") : QStringLiteral("앱 검색 · 메뉴 이동");
}

QString CustomerWorkspaceShell::errorNotice() const
{
    // The editor and the start view are left out, so the notice appears only on the other pages.
    if (!controller_ || !controller_->errorText() || page() == CustomerPage::editor || showsStart())
        return {};
    return *controller_->errorText();
}

bool CustomerWorkspaceShell::bannerShown() const { return controller_ && controller_->building() && page() != CustomerPage::editor; }

QString CustomerWorkspaceShell::bannerTitle() const
{
    if (!bannerShown())
        return {};
    // Customizing is tested before the project id, so its wording wins even when the build has a
    // project. Without an id the build is for an app that does not exist yet.
    if (controller_->customizing())
        return QStringLiteral("내 가게로 바꾸고 있어요");
    return controller_->buildProjectId() ? QStringLiteral("앱을 고치고 있어요") : QStringLiteral("앱을 만들고 있어요");
}

QString CustomerWorkspaceShell::bannerMessage() const
{
    if (!bannerShown())
        return {};
    return controller_->buildProjectId() ? QStringLiteral("다른 화면에서도 작업은 계속돼요.") : QStringLiteral("다 만들면 내 앱에 나타나요.");
}

// Only a build of an existing project has progress to show; a new app's banner does without it.
bool CustomerWorkspaceShell::bannerHasProgress() const { return bannerShown() && controller_->buildProjectId().has_value(); }

bool CustomerWorkspaceShell::hasAccount() const { return controller_ && controller_->snapshot(); }

QString CustomerWorkspaceShell::accountName() const
{
    if (!hasAccount())
        return {};
    const CustomerAccount& account = controller_->snapshot()->account;
    QStringList parts;
    // Blank parts are skipped so that the join leaves no stray space: "A" and "B" give "A B", and
    // a blank business name gives just "B".
    for (const QString& part : {account.businessName, account.displayName})
        if (!blank(part))
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

QString CustomerWorkspaceShell::accountEmail() const { return hasAccount() ? controller_->snapshot()->account.email : QString(); }

bool CustomerWorkspaceShell::invitationsOffered() const
{
    // Needs a handler to show them, a signed-in user and a usable server, and is withheld while
    // browsing samples.
    return bool(parameters_.showInvitations) && controller_ && controller_->signedInUserId() && controller_->canUseServer()
           && !controller_->browsing();
}

QString CustomerWorkspaceShell::currentProjectId() const
{
    const std::optional<CustomerProject> project = controller_ ? controller_->project() : std::nullopt;
    // An empty id stands for no project, and content() relies on that to choose the knowledge view
    // without one.
    return project ? project->id : QString();
}

QString CustomerWorkspaceShell::currentProjectName() const
{
    const std::optional<CustomerProject> project = controller_ ? controller_->project() : std::nullopt;
    return project ? project->name : QString();
}

QVariantList CustomerWorkspaceShell::navigation() const
{
    QVariantList entries;
    for (const NavigationEntry& entry : navigationEntries)
        entries.append(QVariantMap{{QStringLiteral("page"), customerPageName(entry.page)},
                                   {QStringLiteral("label"), QString::fromUtf16(entry.label)},
                                   {QStringLiteral("glyph"), int(entry.glyph)},
                                   {QStringLiteral("section"), entry.page == CustomerPage::settings ? QStringLiteral("계정") : QString()}});
    return entries;
}

bool CustomerWorkspaceShell::newAppOffered() const { return controller_ && !controller_->building(); }

// Stricter than newAppOffered(), which only a running build blocks: other work in the controller
// or a base start already under way also withholds this one.
bool CustomerWorkspaceShell::startOffered() const
{
    return controller_ && !controller_->busy() && !controller_->building() && !controller_->startingFromBase();
}

// Follows the scope and not the loaded data, so it holds while the list is still loading.
bool CustomerWorkspaceShell::remoteListOffered() const { return page() == CustomerPage::apps && remoteScope_.has_value(); }

} // namespace varnel::customer_app
