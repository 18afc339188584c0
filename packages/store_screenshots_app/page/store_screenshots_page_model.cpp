/*
 * Turns the draft, the setup, the capture source and the run into values the page binds to, and
 * the page's presses into calls on them. The getters mostly compute from live state, so the
 * signals of those sources lead to `refresh`, which updates the few lists kept here and then emits
 * `changed`. Edits of the draft go through `change` to the controller and come back by the draft's
 * own signal. `followProject` reacts to a new project root or newly saved agent settings by
 * checking the coding tool and reading the capture folder. Long work is detached, so a press
 * returns at once.
 */
#include "store_screenshots_app/page/store_screenshots_page_model.h"

#include "base/async.h"
#include "settings_app/coding_agent.h"
#include "store_screenshots_app/run/store_screenshots_prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>
#include <QVariantMap>

namespace varnel::store_screenshots_app {

namespace {

QVariantMap statusRow(const QString& label, bool ok, bool warning, const QString& detail)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("ok"), ok},
            {QStringLiteral("warning"), warning},
            {QStringLiteral("detail"), detail}};
}

QVariantMap choice(const QString& key, const QString& label, bool selected)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("selected"), selected}};
}

// Gives one row per value, in the order passed. The key is the value's `enumName`, which
// `toggleTarget`, `selectSource` and `selectKind` turn back with `parseEnum`, so the two must
// agree. Callers name `E` themselves, because neither a braced list nor a lambda lets it be
// deduced.
template <class E>
QVariantList choices(const QList<E>& values, QString (*label)(E), const std::function<bool(E)>& selected)
{
    QVariantList list;
    for (E value : values)
        list.append(choice(enumName(value), label(value), selected(value)));
    return list;
}

} // namespace

QString StoreScreenshotsPageInputs::defaultKitUrl() { return QStringLiteral(VARNEL_STORE_SCREENSHOTS_KIT_URL); }

QString StoreScreenshotsPageInputs::defaultInstallGuideUrl()
{
    return settings_app::codingAgentInstallGuideUrl(settings_app::CodingAgent::claude);
}

// `root_` is read from `inputs_`, since the parameter has been moved from by then, so `inputs_`
// must be declared before it. `seenRevision_` starts at the current revision, which lets the first
// `followProject` accept a check that was already made.
StoreScreenshotsPageModel::StoreScreenshotsPageModel(StoreScreenshotsPageInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), root_(inputs_.projectRoot),
      seenRevision_(settings_app::AgentSettingsStore::revision().value())
{
    StoreScreenshotsController* controller = inputs_.controller;
    const auto refreshed = [this] { refresh(); };
    connect(&controller->draft(), &StoreScreenshotsDraftSignal::changed, this, refreshed);
    StoreScreenshotsSetup* setupState = &setup();
    // These signals share one member-pointer type, which is what lets a braced list loop over
    // them. A signal with other arguments would need its own `connect`.
    for (auto signal : {&StoreScreenshotsSetup::readinessChanged, &StoreScreenshotsSetup::checkingChanged,
                        &StoreScreenshotsSetup::installingChanged, &StoreScreenshotsSetup::installLogChanged,
                        &StoreScreenshotsSetup::errorChanged, &StoreScreenshotsSetup::accessHintChanged,
                        &StoreScreenshotsSetup::loginSessionChanged})
        connect(setupState, signal, this, refreshed);
    StoreScreenshotsCapture* captureSource = &captureState();
    for (auto signal : {&StoreScreenshotsCapture::devicesChanged, &StoreScreenshotsCapture::loadingDevicesChanged,
                        &StoreScreenshotsCapture::selectedDeviceIdChanged, &StoreScreenshotsCapture::capturesChanged,
                        &StoreScreenshotsCapture::capturingChanged, &StoreScreenshotsCapture::captureErrorChanged,
                        &StoreScreenshotsCapture::captureNoticeChanged, &StoreScreenshotsCapture::statusBarOverriddenChanged})
        connect(captureSource, signal, this, refreshed);
    StoreScreenshotsRun* runState = &run();
    for (auto signal : {&StoreScreenshotsRun::sessionChanged, &StoreScreenshotsRun::runningChanged, &StoreScreenshotsRun::startingChanged,
                        &StoreScreenshotsRun::blockedHostsChanged, &StoreScreenshotsRun::errorChanged,
                        &StoreScreenshotsRun::requestChanged, &StoreScreenshotsRun::projectRootChanged})
        connect(runState, signal, this, refreshed);
    // A login session's end and a run session's end change the texts above their terminals.
    connect(setupState, &StoreScreenshotsSetup::loginSessionChanged, this, [this] { watchExit(setup().loginSession(), watchedLogin_); });
    connect(runState, &StoreScreenshotsRun::sessionChanged, this, [this] { watchExit(run().session(), watchedSession_); });
    connect(&settings_app::AgentSettingsStore::revision(), &settings_app::AgentSettingsRevision::changed, this,
            [this] { followProject(); });

    // A session begun before this model was built sends no `sessionChanged` any more, so both are
    // looked at once by hand. Without this the end of such a session would not change the text
    // above its terminal.
    watchExit(setup().loginSession(), watchedLogin_);
    watchExit(run().session(), watchedSession_);
    selection_.setHosts(run().blockedHosts());
    // Does nothing if the capture source has listed before, so coming back to the page does not
    // run the tools again.
    varnel::detach(captureSource->ensureDevicesListed(), QStringLiteral("listing capture devices"));
    followProject();
    // Fills the folder images and captures before the page first reads them.
    refresh();
}

StoreScreenshotsPageModel::~StoreScreenshotsPageModel() = default;

void StoreScreenshotsPageModel::setProjectRoot(std::optional<QString> root)
{
    // An equal root returns early, so setting it again neither checks the tool nor reads the disk.
    if (root == root_)
        return;
    root_ = std::move(root);
    // Without a root this does nothing, but the `refresh` after it still empties the captures of
    // the former project.
    followProject();
    refresh();
}

void StoreScreenshotsPageModel::watchExit(terminal::VarnelXtermSession* session, QPointer<terminal::VarnelXtermSession>& watched)
{
    // The session signals can come again for the same session, and a second connection would
    // refresh twice per exit. `watched` is a QPointer and turns null when its session is
    // destroyed, so a new session that lands on the same address is still connected.
    if (!session || session == watched)
        return;
    watched = session;
    connect(session, &terminal::VarnelXtermSession::exitCodeChanged, this, [this] { refresh(); });
}

void StoreScreenshotsPageModel::followProject()
{
    const int revision = settings_app::AgentSettingsStore::revision().value();
    // Leaves before `seenRevision_` is updated, so settings saved while no project is open are not
    // forgotten. If 3 was seen and 4 is saved meanwhile, the next project finds 4 against 3 and
    // checks afresh.
    if (!root_)
        return;
    // Saved agent settings may name another tool or model, so they always check again.
    QCoro::Task<void> check = revision == seenRevision_ ? setup().ensureProbed(*root_) : setup().probe(*root_);
    // Remembered from the value read at the top, so a later project switch under the same settings
    // takes the `ensureProbed` path.
    seenRevision_ = revision;
    varnel::detach(std::move(check), QStringLiteral("checking the coding tool"));
    // Runs at once rather than after the check, because the captures do not depend on the coding
    // tool.
    captureState().refreshCaptures(*root_);
}

void StoreScreenshotsPageModel::refresh()
{
    // The selection must know the current hosts before `changed` goes out, since `blockedHosts`
    // reads its rows from it.
    selection_.setHosts(run().blockedHosts());
    const std::optional<QString>& folder = draft().folderPath;
    // The disk is read only when the path differs, because `refresh` also runs for each draft edit
    // and install log change.
    if (folder != listedFolder_) {
        listedFolder_ = folder;
        folderImages_ = folder ? storeScreenshotsFolderImages(*folder) : QList<QString>();
    }
    QVariantList captures = readCaptures();
    // The rows hold each file's time stamp, so a rewritten file counts as a change even though its
    // name is the same. The separate signal leaves the pictures alone when something unrelated
    // changes.
    if (captures != captures_) {
        captures_ = std::move(captures);
        emit capturesChanged();
    }
    emit changed();
}

// Setup card ----------------------------------------------------------------------------------

QString StoreScreenshotsPageModel::setupTag() const
{
    if (setup().checking())
        return QStringLiteral("확인 중…");
    return setupReady() ? QStringLiteral("준비됨") : QString();
}

bool StoreScreenshotsPageModel::setupReady() const
{
    // A readiness left from an earlier check does not count while a new one runs, so the tag
    // cannot say ready and checking together.
    return !setup().checking() && setup().readiness() && setup().readiness()->canStart();
}

QString StoreScreenshotsPageModel::setupNote() const
{
    // Once there is a readiness the rows speak for themselves, so the note stays empty even during
    // a repeated check.
    if (setup().readiness())
        return {};
    return setup().checking() ? QStringLiteral("Claude Code 와 플러그인 상태를 확인하고 있어요…") : QStringLiteral("아직 확인하지 않았어요.");
}

QVariantList StoreScreenshotsPageModel::statusRows() const
{
    const std::optional<StoreScreenshotsReadiness>& readiness = setup().readiness();
    if (!readiness)
        return {};
    QVariantList rows;
    // A path alone is not enough: a tool that was found but has a problem shows as not ok, with
    // the problem in place of its version.
    const bool found = readiness->executable && !readiness->problem;
    QString toolDetail = readiness->version.value_or(QString());
    if (readiness->problem)
        toolDetail = *readiness->problem;
    rows.append(statusRow(QStringLiteral("Claude Code"), found, false, toolDetail));
    // Without an inventory the plug-in and login rows are left out altogether, so the card then
    // holds the Claude Code row alone.
    if (const std::optional<ClaudePluginInventory>& inventory = readiness->inventory) {
        QString pluginDetail = claudePluginStateLabel(inventory->storeScreenshots);
        // The marketplace is mentioned only for a missing plug-in. One that is installed but not
        // enabled shows just its state.
        if (inventory->storeScreenshots == ClaudePluginState::missing && !inventory->hasVarnelMarketplace)
            pluginDetail += QStringLiteral(" · varnel 마켓플레이스 없음");
        rows.append(statusRow(QStringLiteral("store-screenshots 플러그인"), inventory->storeScreenshots == ClaudePluginState::enabled, false,
                              pluginDetail));
        rows.append(statusRow(QStringLiteral("Figma 플러그인"), inventory->figmaPlugin == ClaudePluginState::enabled, false,
                              claudePluginStateLabel(inventory->figmaPlugin)));
        const std::optional<FigmaMcpStatus>& status = readiness->mcpStatus;
        // Connected gives ok and a failure gives a warning. A needed login, or no status at all,
        // gives neither, and without a status the detail stays empty too.
        rows.append(statusRow(QStringLiteral("Figma 로그인"), status && std::holds_alternative<FigmaMcpConnected>(*status),
                              status && std::holds_alternative<FigmaMcpFailed>(*status),
                              status ? figmaMcpStatusLabel(*status) : QString()));
    }
    return rows;
}

bool StoreScreenshotsPageModel::showInstall() const
{
    return setup().readiness() && !setup().readiness()->missingSteps.isEmpty();
}

QString StoreScreenshotsPageModel::installLabel() const
{
    if (setup().installing())
        return QStringLiteral("설치 중…");
    // Two missing steps give "설치 (2단계)". Without a readiness the count is 0.
    const qsizetype steps = setup().readiness() ? setup().readiness()->missingSteps.size() : 0;
    return QStringLiteral("설치 (") + QString::number(steps) + QStringLiteral("단계)");
}

// Also the base of `figmaLoginEnabled` and `probeEnabled`, so checking, installing and logging in
// are not started over each other from the page.
bool StoreScreenshotsPageModel::installEnabled() const { return !setup().checking() && !setup().installing(); }

bool StoreScreenshotsPageModel::showFigmaLogin() const
{
    const std::optional<StoreScreenshotsReadiness>& readiness = setup().readiness();
    return readiness && readiness->mcpStatus && std::holds_alternative<FigmaMcpNeedsLogin>(*readiness->mcpStatus);
}

// While an install is still offered, that button leads and the login steps back.
bool StoreScreenshotsPageModel::figmaLoginPrimary() const { return !showInstall(); }

bool StoreScreenshotsPageModel::figmaLoginEnabled() const { return installEnabled() && !loginRunning(); }

bool StoreScreenshotsPageModel::showAgentHelp() const
{
    const std::optional<StoreScreenshotsReadiness>& readiness = setup().readiness();
    // The exact opposite of `found` in `statusRows`, so help shows just when the Claude Code row
    // is not ok.
    return readiness && (!readiness->executable || readiness->problem);
}

bool StoreScreenshotsPageModel::probeEnabled() const { return hasProject() && installEnabled(); }

QString StoreScreenshotsPageModel::commandsLine() const
{
    // `showInstall` already implies a readiness, which the loop below reads without testing again.
    // Once the log has text it takes the place of this preview.
    if (!showInstall() || !setup().installLog().isEmpty())
        return {};
    QStringList lines;
    for (ClaudeSetupStep step : setup().readiness()->missingSteps)
        lines.append(claudeSetupStepCommandLine(step));
    return QStringLiteral("실행할 명령: ") + lines.join(QStringLiteral(" → "));
}

QString StoreScreenshotsPageModel::setupError() const { return setup().error().value_or(QString()); }

QString StoreScreenshotsPageModel::accessHint() const
{
    if (!setup().accessHint())
        return {};
    return QStringLiteral("팀 저장소(") + varnelMarketplaceRepository() +
           QStringLiteral(")에 접근하지 못했어요. 터미널에서 `gh auth login` 으로 로그인하고 `gh auth setup-git` 을 한 번 실행한 뒤 다시 "
                          "설치해 주세요.");
}

QString StoreScreenshotsPageModel::installLog() const { return setup().installLog(); }

terminal::VarnelXtermSession* StoreScreenshotsPageModel::loginSession() const { return setup().loginSession(); }

bool StoreScreenshotsPageModel::loginRunning() const { return loginSession() && loginSession()->isRunning(); }

// Options card --------------------------------------------------------------------------------

QString StoreScreenshotsPageModel::appNamePlaceholder() const { return root_ ? QFileInfo(*root_).fileName() : QString(); }

QColor StoreScreenshotsPageModel::swatch() const
{
    // Text that does not normalize to a colour gives a transparent swatch, so half-typed input
    // shows nothing instead of a wrong colour.
    const std::optional<QString> colour = normalizeBrandColor(draft().brandColor);
    return colour ? QColor(*colour) : QColor(Qt::transparent);
}

QVariantList StoreScreenshotsPageModel::targets() const
{
    const QList<StoreTarget> chosen = draft().targets;
    // The rows keep this fixed order, however the person's own picks are ordered in the draft.
    return choices<StoreTarget>({StoreTarget::appStore, StoreTarget::googlePlay, StoreTarget::microsoftStore}, &storeTargetLabel,
                                [&](StoreTarget target) { return chosen.contains(target); });
}

QString StoreScreenshotsPageModel::targetLines() const { return storeScreenshotsTargetLines(draft().targets).join(u'\n'); }

// Source card ---------------------------------------------------------------------------------

QVariantList StoreScreenshotsPageModel::sources() const
{
    const ScreenSourceKind current = draft().source;
    return choices<ScreenSourceKind>({ScreenSourceKind::simulator, ScreenSourceKind::folder, ScreenSourceKind::figma}, &screenSourceLabel,
                                     [&](ScreenSourceKind source) { return source == current; });
}

QVariantList StoreScreenshotsPageModel::devices() const
{
    QVariantList list;
    // No selection equals no id, so then no row is marked. The key is the device id that
    // `selectDevice` gets back.
    const std::optional<QString>& selected = captureState().selectedDeviceId();
    for (const SimulatorDevice& device : captureState().devices())
        list.append(choice(deviceId(device), deviceLabel(device), deviceId(device) == selected));
    return list;
}

QString StoreScreenshotsPageModel::devicesNote() const
{
    // A note would be out of place beside a filled list, so a refresh with devices already shown
    // adds no text here.
    if (!captureState().devices().isEmpty())
        return {};
    if (captureState().loadingDevices())
        return QStringLiteral("기기를 찾고 있어요…");
    return QStringLiteral("찍을 수 있는 기기가 없어요. Xcode 시뮬레이터나 Android 에뮬레이터를 띄운 뒤 「기기 새로고침」을 눌러 주세요.");
}

QStringList StoreScreenshotsPageModel::deviceProblems() const { return captureState().deviceProblems(); }

QVariantList StoreScreenshotsPageModel::kinds() const
{
    const ScreenKind current = draft().captureKind;
    return choices<ScreenKind>({ScreenKind::phone, ScreenKind::tablet, ScreenKind::landscape}, &screenKindLabel,
                               [&](ScreenKind kind) { return kind == current; });
}

bool StoreScreenshotsPageModel::capturing() const { return captureState().capturing(); }

bool StoreScreenshotsPageModel::captureEnabled() const
{
    // Asks for the device and not just the selected id, because the id may belong to a device that
    // is no longer listed.
    return hasProject() && !capturing() && captureState().selectedDevice().has_value();
}

bool StoreScreenshotsPageModel::finishEnabled() const { return captureState().statusBarOverridden(); }

bool StoreScreenshotsPageModel::refreshDevicesEnabled() const { return !captureState().loadingDevices(); }

QString StoreScreenshotsPageModel::captureError() const { return captureState().captureError().value_or(QString()); }

QString StoreScreenshotsPageModel::captureNotice() const { return captureState().captureNotice().value_or(QString()); }

QString StoreScreenshotsPageModel::capturesLine() const
{
    return QStringLiteral("저장 위치 ") + StoreScreenshotsCapture::screensFolder() + QStringLiteral(" · ") +
           QString::number(captureState().captures().size()) + QStringLiteral("장");
}

QVariantList StoreScreenshotsPageModel::readCaptures() const
{
    QVariantList list;
    if (!root_)
        return list;
    const QDir folder(QDir(*root_).filePath(StoreScreenshotsCapture::screensFolder()));
    for (const QString& name : captureState().captures()) {
        const QString path = folder.filePath(name);
        const QFileInfo info(path);
        // The stamp is part of the address, so a file written again is read again rather than
        // taken from a cached picture of its old content.
        const qint64 stamp = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
        QUrl address = QUrl::fromLocalFile(path);
        // A file last changed at 5000 ms after the epoch gets "v=5000". One that vanished since
        // the listing gets "v=0" and keeps its row until the names are read again.
        address.setQuery(QStringLiteral("v=") + QString::number(stamp));
        // The title drops only the last ending, so "a.b.png" becomes "a.b".
        list.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("title"), info.completeBaseName()},
                                {QStringLiteral("source"), address}});
    }
    return list;
}

QString StoreScreenshotsPageModel::folderSummary() const
{
    // Goes by `listedFolder_` and not the draft's path, so the summary matches the images that
    // were really read for it.
    return listedFolder_ ? storeScreenshotsFolderSummary(folderImages_) : QString();
}

// No chosen folder is not an empty folder: this is true only after a listing that found no images.
bool StoreScreenshotsPageModel::folderEmpty() const { return listedFolder_ && folderImages_.isEmpty(); }

// Run card ------------------------------------------------------------------------------------

std::optional<QString> StoreScreenshotsPageModel::draftProblem() const
{
    // `request`, `blocking` and `prompt` all judge the draft through here, so they agree on the
    // same capture count.
    return draft().problem(int(captureState().captures().size()));
}

std::optional<StoreScreenshotsRequest> StoreScreenshotsPageModel::request() const
{
    // A draft with a problem is not turned into a request, so whoever gets one can rely on a
    // project root and a draft without a known problem.
    if (!root_ || draftProblem())
        return std::nullopt;
    return draft().toRequest(*root_);
}

std::optional<QString> StoreScreenshotsPageModel::blocking() const
{
    return storeScreenshotsBlockingMessage(draftProblem(), setup().readiness(), run().running());
}

QString StoreScreenshotsPageModel::runTag() const
{
    // Starting is tested first and wins if both states hold.
    if (run().starting())
        return QStringLiteral("시작 중…");
    return run().running() ? QStringLiteral("실행 중") : QString();
}

QString StoreScreenshotsPageModel::prompt() const
{
    // Shows the real prompt when a request can be made, otherwise what the draft still lacks. A
    // sound draft without a project gives an empty text.
    if (const std::optional<StoreScreenshotsRequest> made = request())
        return storeScreenshotsPrompt(*made);
    return draftProblem().value_or(QString());
}

bool StoreScreenshotsPageModel::starting() const { return run().starting(); }

bool StoreScreenshotsPageModel::running() const { return run().running(); }

bool StoreScreenshotsPageModel::startEnabled() const
{
    return storeScreenshotsCanStart(blocking(), run().starting(), hasRequest(), setup().readiness());
}

QString StoreScreenshotsPageModel::runError() const { return run().error().value_or(QString()); }

terminal::VarnelXtermSession* StoreScreenshotsPageModel::session() const { return run().session(); }

QString StoreScreenshotsPageModel::sessionText() const
{
    terminal::VarnelXtermSession* shown = session();
    if (!shown)
        return {};
    if (shown->isRunning())
        return QStringLiteral("터미널에서 Claude 와 이어서 이야기하세요 — 빠진 정보 · 문구 초안 확인 · 권한 승인을 여기서 해요.");
    // An ended session stays available, so its exit code can be told. A session that ended without
    // a code shows 0.
    return QStringLiteral("Claude Code 세션이 끝났어요(종료 코드 ") + QString::number(shown->exitCode().value_or(0)) + QStringLiteral(").");
}

QVariantList StoreScreenshotsPageModel::blockedHosts() const
{
    QVariantList list;
    for (const QString& host : selection_.hosts())
        list.append(choice(host, host, selection_.isSelected(host)));
    return list;
}

// Needs at least one ticked host, and waits while a run is starting because allowing also resumes
// the run.
bool StoreScreenshotsPageModel::allowEnabled() const { return !selection_.selected().isEmpty() && !run().starting(); }

bool StoreScreenshotsPageModel::showResults() const { return run().request().has_value(); }

QString StoreScreenshotsPageModel::resultsText() const
{
    if (!run().request())
        return {};
    // The name comes from the request the run was given, not from the draft, so editing the app
    // name afterwards does not point the person to another page.
    return QStringLiteral("결과는 키트의 「Output — ") + run().request()->appName +
           QStringLiteral("」 페이지에 생겨요. 섹션을 고르고 Export 하면 규격 그대로 내려받을 수 있어요.");
}

bool StoreScreenshotsPageModel::hasResultsFolder() const { return run().resultsFolder().has_value(); }

// Presses -------------------------------------------------------------------------------------

void StoreScreenshotsPageModel::open(const QUrl& address) const
{
    // The handler is optional, and an empty or invalid address is dropped here, so callers need
    // not test theirs.
    if (inputs_.openExternally && address.isValid() && !address.isEmpty())
        inputs_.openExternally(address);
}

void StoreScreenshotsPageModel::openFolder(const QString& path) const { open(QUrl::fromLocalFile(path)); }

void StoreScreenshotsPageModel::change(const StoreScreenshotsDraftChange& change)
{
    // Callers name just the fields they change, as in `{.copy = text}`, and `copyWith` works from
    // the draft the controller holds at that moment. `refresh` then follows from the draft's
    // signal and is not called here.
    inputs_.controller->updateDraft([&](const StoreScreenshotsDraft& draft) { return draft.copyWith(change); });
}

void StoreScreenshotsPageModel::openKit()
{
    if (hasKit())
        open(QUrl(inputs_.kitUrl));
}

void StoreScreenshotsPageModel::chooseProject()
{
    if (inputs_.chooseProject)
        inputs_.chooseProject();
}

void StoreScreenshotsPageModel::openAgentSettings()
{
    if (inputs_.openAgentSettings)
        inputs_.openAgentSettings();
}

void StoreScreenshotsPageModel::openInstallGuide() { open(QUrl(inputs_.installGuideUrl)); }

void StoreScreenshotsPageModel::install()
{
    // Tested again on the press, since the state may have moved on after the button was last
    // drawn. The other guarded presses follow the same rule.
    if (installEnabled())
        varnel::detach(setup().install(), QStringLiteral("installing the coding-tool plug-ins"));
}

void StoreScreenshotsPageModel::figmaLogin()
{
    if (figmaLoginEnabled())
        varnel::detach(setup().startFigmaLogin(), QStringLiteral("starting the design-tool login"));
}

void StoreScreenshotsPageModel::probe()
{
    // Checks anew each time, unlike `ensureProbed` in `followProject`. The bare `*root_` relies on
    // `hasProject` within `probeEnabled`.
    if (probeEnabled())
        varnel::detach(setup().probe(*root_), QStringLiteral("checking the coding tool"));
}

void StoreScreenshotsPageModel::closeLogin()
{
    // A running login has to be cancelled, which takes time and is detached. One that has ended
    // only needs closing, which happens at once.
    if (loginRunning())
        varnel::detach(setup().cancelFigmaLogin(), QStringLiteral("cancelling the design-tool login"));
    else
        setup().closeFigmaLogin();
}

void StoreScreenshotsPageModel::setAppName(const QString& text) { change({.appName = text}); }

void StoreScreenshotsPageModel::setBrandColor(const QString& text) { change({.brandColor = text}); }

void StoreScreenshotsPageModel::toggleTarget(const QString& name)
{
    // A name that is no target is ignored, so the draft only receives known values.
    const std::optional<StoreTarget> target = parseEnum<StoreTarget>(name);
    if (!target)
        return;
    QList<StoreTarget> chosen = draft().targets;
    // `removeOne` tells whether the target was there, which makes one press both add and remove.
    // With App Store and Google Play chosen, pressing Google Play leaves App Store, and pressing
    // it again appends Google Play at the end. Removing the last target is allowed here.
    if (!chosen.removeOne(*target))
        chosen.append(*target);
    change({.targets = chosen});
}

void StoreScreenshotsPageModel::setCopy(const QString& text) { change({.copy = text}); }

void StoreScreenshotsPageModel::toggleExportJpg() { change({.exportJpg = !draft().exportJpg}); }

void StoreScreenshotsPageModel::selectSource(const QString& name)
{
    if (const std::optional<ScreenSourceKind> source = parseEnum<ScreenSourceKind>(name))
        change({.source = *source});
}

void StoreScreenshotsPageModel::selectDevice(const QString& id)
{
    // A running capture works on its own copy of the device, so the choice is held still to keep
    // showing the one being captured.
    if (capturing())
        return;
    for (const SimulatorDevice& device : captureState().devices()) {
        if (deviceId(device) == id) {
            captureState().selectDevice(device);
            // The kind follows the device, replacing an earlier choice. The person can still
            // change it afterwards with `selectKind`. An id that is not listed changes nothing.
            change({.captureKind = storeScreenshotsKindForDevice(device)});
            return;
        }
    }
}

void StoreScreenshotsPageModel::selectKind(const QString& name)
{
    if (const std::optional<ScreenKind> kind = parseEnum<ScreenKind>(name))
        change({.captureKind = *kind});
}

void StoreScreenshotsPageModel::capture()
{
    // Kind and root are passed by value, so edits made while the capture runs do not change where
    // or as what it is saved.
    if (captureEnabled())
        varnel::detach(captureState().capture(draft().captureKind, *root_), QStringLiteral("capturing a screen"));
}

void StoreScreenshotsPageModel::finishCapture()
{
    if (finishEnabled())
        varnel::detach(captureState().finish(), QStringLiteral("putting the status bars back"));
}

void StoreScreenshotsPageModel::refreshDevices()
{
    if (refreshDevicesEnabled())
        varnel::detach(captureState().refreshDevices(), QStringLiteral("listing capture devices"));
}

void StoreScreenshotsPageModel::openCaptures()
{
    // With no captures the folder may not exist yet, so nothing is opened.
    if (root_ && !captureState().captures().isEmpty())
        openFolder(QDir(*root_).filePath(StoreScreenshotsCapture::screensFolder()));
}

void StoreScreenshotsPageModel::refreshCaptures()
{
    if (!root_)
        return;
    captureState().refreshCaptures(*root_);
    // The same names may stand for rewritten files.
    refresh();
}

void StoreScreenshotsPageModel::pickFolder() { varnel::detach(pickFolderNow(), QStringLiteral("choosing a screen folder")); }

QCoro::Task<void> StoreScreenshotsPageModel::pickFolderNow()
{
    if (!inputs_.pickDirectory)
        co_return;
    // The page can be closed while the picker is open, and the answer would then reach a model
    // that is gone.
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<std::optional<QString>> picking = inputs_.pickDirectory();
    const std::optional<QString> folder = co_await std::move(picking);
    // A cancelled picker gives no folder and leaves the former one in the draft.
    if (!guard.alive() || !folder)
        co_return;
    change({.folderPath = *folder});
}

void StoreScreenshotsPageModel::start() { varnel::detach(startRun(), QStringLiteral("starting a store-screenshots run")); }

QCoro::Task<void> StoreScreenshotsPageModel::startRun()
{
    // Without a way to ask for trust no run is started. `startEnabled` takes in `hasRequest`, and
    // a request needs a root, which the `*root_` below relies on.
    if (!startEnabled() || !inputs_.confirmTrust)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // A copy, since the page may switch projects while the question is open. It is compared with
    // `root_` after the answer, so trust given for one project does not start a run in another.
    const QString root = *root_;
    QCoro::Task<std::optional<core::WorkspaceTrust>> asking = inputs_.confirmTrust(context_.data(), root, restrictedNote);
    const std::optional<core::WorkspaceTrust> answer = co_await std::move(asking);
    // Declining or dismissing the question is the person's answer, not a failure to show.
    if (!guard.alive() || answer != core::WorkspaceTrust::trusted || root_ != root)
        co_return;
    // Built only now, because the draft, the captures or the check may have changed while the
    // person was deciding. If any of them no longer allows a run, it ends here without a message.
    const std::optional<StoreScreenshotsRequest> made = request();
    const std::optional<StoreScreenshotsReadiness>& readiness = setup().readiness();
    if (!made || !readiness || !readiness->executable)
        co_return;
    QCoro::Task<void> starting = run().start(*readiness->executable, readiness->model, root, *made);
    co_await std::move(starting);
}

void StoreScreenshotsPageModel::stop() { varnel::detach(run().stop(), QStringLiteral("stopping a store-screenshots run")); }

void StoreScreenshotsPageModel::toggleBlockedHost(const QString& host)
{
    // The selection belongs to this model and no outside signal reports it, so `changed` is sent
    // by hand. A full `refresh` is not needed, as nothing else moved.
    selection_.toggle(host);
    emit changed();
}

void StoreScreenshotsPageModel::allowHosts()
{
    if (allowEnabled())
        varnel::detach(run().allowAndResume(selection_.selected()), QStringLiteral("allowing refused hosts"));
}

void StoreScreenshotsPageModel::openResults()
{
    // The folder is asked for at the press, so a run without one opens nothing.
    if (const std::optional<QString> folder = run().resultsFolder())
        openFolder(*folder);
}

} // namespace varnel::store_screenshots_app
