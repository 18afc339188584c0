/*
 * Turns the update session's status into the dialog's texts and its one primary step, and runs
 * that step when it is pressed. The model stores no copy of the status: its getters ask contentOf
 * or actionsOf about shownStatus() anew, and the single `changed` signal makes QML read them all
 * again. Steps are started without waiting, and their outcome comes back through the session's
 * statusChanged. showVarnelUpdateDialog ties the lifetimes together: the context owns the
 * component, the component owns the model, and openShared watches the model through a QPointer.
 */
#include "update_app/dialog/varnel_update_dialog.h"

#include "base/async.h"
#include "update_app/service/desktop_update_service.h"
#include "update_app/service/varnel_update_service.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

namespace varnel::update_app {

namespace {

// Joins several lambdas into one visitor. The using declaration is needed so that the inherited
// call operators overload one another instead of being ambiguous.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// What one status puts on screen; `fraction` matters where `bar` is set.
struct Content {
    QString title;
    QStringList lines;
    bool bar = false;
    // With a bar: none runs without a known end.
    std::optional<double> fraction;
};

// The defaults describe a status with nothing to do but close: an empty key matches no branch in
// primary().
struct Actions {
    QString close = QStringLiteral("닫기");
    QString key;
    QString label;
};

const QString mandatoryLine = QStringLiteral("필수 업데이트입니다.");

// With version 2.1.0 and build 57 this gives "2.1.0 (빌드 57)"; without a build number, the version
// alone.
QString versionWithBuild(const VarnelUpdateAvailable& available)
{
    return available.buildNumber ? available.version + QStringLiteral(" (빌드 ") + QString::number(*available.buildNumber) + u')'
                                 : available.version;
}

Content contentOf(const VarnelUpdateStatus& status)
{
    // There is no catch-all here, so a status type added to the variant fails to compile until it
    // gets its texts.
    return std::visit(
        Overloaded{
            [](const VarnelUpdateIdle&) { return Content{QStringLiteral("업데이트를 확인하는 중…"), {}, true}; },
            [](const VarnelUpdateChecking&) { return Content{QStringLiteral("업데이트를 확인하는 중…"), {}, true}; },
            [](const VarnelUpdateUpToDate&) {
                return Content{QStringLiteral("최신 버전입니다"), {QStringLiteral("지금 쓰는 버전이 가장 새 버전입니다.")}};
            },
            [](const VarnelUpdateAvailable& s) {
                Content c{QStringLiteral("새 버전을 사용할 수 있습니다"), {QStringLiteral("새 버전 ") + versionWithBuild(s)}};
                if (s.mandatory)
                    c.lines.append(mandatoryLine);
                return c;
            },
            [](const VarnelUpdateBlocked& s) {
                return Content{QStringLiteral("이 버전은 더 이상 지원되지 않습니다"),
                               {QStringLiteral("계속 쓰려면 업데이트가 필요합니다 (새 버전 ") + s.version + QStringLiteral(").")}};
            },
            [](const VarnelUpdateFreshInstall& s) {
                return Content{QStringLiteral("새로 설치해야 하는 업데이트입니다"),
                               {QStringLiteral("앱 안에서 바꿀 수 없는 업데이트입니다. 설치 파일을 새로 받아 설치하세요. (새 버전 ") + s.version
                                + u')'}};
            },
            [](const VarnelUpdateDownloading& s) {
                // fraction() may be empty when the end is not known; the bar then runs without
                // one, and progress() gives undefined.
                return Content{QStringLiteral("새 버전을 내려받는 중…"), {updateDownloadLine(s.receivedBytes, s.totalBytes)}, true,
                               s.fraction()};
            },
            [](const VarnelUpdateReady& s) {
                Content c{QStringLiteral("내려받기를 마쳤습니다"),
                          {QStringLiteral("다시 시작하면 새 버전을 설치합니다. 저장하지 않은 문서는 먼저 저장하세요.")}};
                if (s.required)
                    c.lines.append(mandatoryLine);
                return c;
            },
            [](const VarnelUpdateInstalling&) {
                return Content{QStringLiteral("설치를 시작했습니다"), {QStringLiteral("앱이 곧 종료되고 새 버전으로 다시 열립니다.")}, true};
            },
            [](const VarnelUpdateFailed& s) {
                // An interrupted install changes the title alone; the lines are the same for both
                // kinds of failure. The service's message comes last, shortened to fit.
                return Content{s.interruptedInstall ? QStringLiteral("이전 업데이트 설치가 끝나지 않았습니다")
                                                    : QStringLiteral("업데이트에 문제가 생겼습니다"),
                               {QStringLiteral("앱은 그대로 쓸 수 있습니다. 문제가 계속되면 다운로드 페이지에서 직접 받으세요."),
                                briefUpdateMessage(s.message)}};
            },
            [](const VarnelUpdateNotConfigured& s) {
                Content c{QStringLiteral("업데이트 서버가 아직 설정되지 않았습니다")};
                // Without this check an empty list would leave a heading with nothing after it.
                if (!s.missingSettings.isEmpty())
                    c.lines.append(QStringLiteral("비어 있는 설정: ") + s.missingSettings.join(QStringLiteral(" · ")));
                c.lines.append(QStringLiteral("이 빌드는 앱 안에서 새 버전을 확인할 수 없습니다. 새 버전은 다운로드 페이지에서 직접 받을 수 있습니다."));
                return c;
            },
        },
        status);
}

// The download page's address is not known to this build, so the statuses that would only offer it
// offer closing.
Actions actionsOf(const VarnelUpdateStatus& status)
{
    // The exact lambdas win over the generic one, which gives the remaining statuses the close
    // button alone. Unlike contentOf, this still compiles when a status type is added, so a new
    // one that needs a step must be listed here.
    return std::visit(
        Overloaded{
            [](const VarnelUpdateAvailable& s) {
                // Being mandatory changes the wording of the close button; the step and its key
                // stay the same.
                return Actions{s.mandatory ? QStringLiteral("닫기") : QStringLiteral("나중에"), QStringLiteral("varnel.update.download"),
                               QStringLiteral("내려받기")};
            },
            [](const VarnelUpdateBlocked&) {
                return Actions{QStringLiteral("닫기"), QStringLiteral("varnel.update.download"), QStringLiteral("내려받기")};
            },
            [](const VarnelUpdateReady& s) {
                return Actions{s.required ? QStringLiteral("닫기") : QStringLiteral("나중에"), QStringLiteral("varnel.update.install"),
                               QStringLiteral("다시 시작해 설치")};
            },
            [](const VarnelUpdateFreshInstall&) {
                return Actions{QStringLiteral("닫기"), QStringLiteral("varnel.update.fresh_install"), QStringLiteral("다운로드 페이지 열기")};
            },
            [](const VarnelUpdateFailed& s) {
                // The key is offered only when the failure allows another try, so primary() cannot
                // start a retry for the others.
                return s.canRetry ? Actions{QStringLiteral("닫기"), QStringLiteral("varnel.update.retry"), QStringLiteral("다시 시도")}
                                  : Actions{};
            },
            [](const auto&) { return Actions{}; },
        },
        status);
}

// The model is held weakly because the dialog can close, and delete it, during either wait; it is
// tested again after each one. The QPointer is taken by value so that it lives in the coroutine's
// frame.
QCoro::Task<void> openShared(QPointer<VarnelUpdateDialogModel> model)
{
    VarnelUpdateService& service = VarnelUpdateService::shared();
    VarnelUpdateSession* session = co_await service.openSession();
    // A session the caller supplied is kept; the shared one fills in only where there is none. It
    // is set before the label is read, so the check does not wait for the version.
    if (model && !model->session())
        model->setSession(session);
    std::optional<QString> label = co_await service.currentVersionLabel();
    if (model)
        model->setVersionLabel(std::move(label));
}

} // namespace

// The unit is picked before rounding: 1536 bytes give 1.5 and so "2 KB", and 1048575 bytes, one
// short of a megabyte, read "1024 KB".
QString formatUpdateBytes(qint64 bytes)
{
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    if (bytes >= 1024)
        return QString::number(qRound64(double(bytes) / 1024.0)) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

QString updateDownloadLine(qint64 received, qint64 total)
{
    // A total of 0 or less counts as unknown, which also keeps the division below from dividing by
    // zero.
    if (total <= 0)
        return formatUpdateBytes(received) + QStringLiteral(" 받음");
    // Integer division truncates, so 999 of 1000 bytes is 99% and 100% appears only once the whole
    // total is received. The clamp holds it there if more bytes arrive than the total announced.
    const qint64 percent = std::clamp<qint64>(received * 100 / total, 0, 100);
    return QString::number(percent) + QStringLiteral("% · ") + formatUpdateBytes(received) + QStringLiteral(" / ")
           + formatUpdateBytes(total);
}

QString briefUpdateMessage(const QString& message)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Works on a copy, since replace() edits in place. Spaces are collapsed before the length is
    // measured, so line breaks and indentation do not use up the 240 characters.
    QString brief = QString(message).replace(space, QStringLiteral(" ")).trimmed();
    if (brief.size() > 240)
        brief = brief.left(240) + QStringLiteral("…");
    return brief;
}

VarnelUpdateDialogModel::VarnelUpdateDialogModel(UpdateCount unsavedCount, UpdateCount runningSessionCount, QObject* parent)
    : QObject(parent), unsavedCount_(std::move(unsavedCount)), runningSessionCount_(std::move(runningSessionCount))
{
}

// Setting the same session again does nothing, so it starts no second check.
void VarnelUpdateDialogModel::setSession(VarnelUpdateSession* session)
{
    if (session == session_)
        return;
    // Without this the former session's status changes would still refresh the dialog.
    if (session_)
        disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) {
        // Connected before the check starts, so a status change made right at its beginning is not
        // missed.
        connect(session_, &VarnelUpdateSession::statusChanged, this, &VarnelUpdateDialogModel::changed);
        // Every opening checks; the session itself leaves a running download or a ready install alone.
        detach(session_->check(), QStringLiteral("checking for updates"));
    }
    // Sent for a null session too, because shownStatus() then falls back to checking.
    emit changed();
}

void VarnelUpdateDialogModel::setVersionLabel(std::optional<QString> label)
{
    // Set even when the label is empty: it tells a version that could not be read from one still
    // being read, and versionText() words the two differently.
    versionRead_ = true;
    versionLabel_ = std::move(label);
    emit changed();
}

VarnelUpdateStatus VarnelUpdateDialogModel::shownStatus() const
{
    return session_ ? session_->status() : VarnelUpdateStatus{VarnelUpdateChecking{}};
}

QString VarnelUpdateDialogModel::versionText() const
{
    if (!versionRead_)
        return QStringLiteral("현재 버전을 확인하는 중…");
    if (!versionLabel_)
        return QStringLiteral("현재 버전을 읽을 수 없습니다");
    return QStringLiteral("현재 버전 ") + *versionLabel_;
}

QString VarnelUpdateDialogModel::statusTitle() const { return contentOf(shownStatus()).title; }

QStringList VarnelUpdateDialogModel::statusLines() const { return contentOf(shownStatus()).lines; }

bool VarnelUpdateDialogModel::progressShown() const { return contentOf(shownStatus()).bar; }

// An empty QVariant reaches QML as undefined, which is how a bar without a known end differs from
// one at 0.
QVariant VarnelUpdateDialogModel::progress() const
{
    const std::optional<double> fraction = contentOf(shownStatus()).fraction;
    return fraction ? QVariant(*fraction) : QVariant();
}

QString VarnelUpdateDialogModel::closeLabel() const { return actionsOf(shownStatus()).close; }

QString VarnelUpdateDialogModel::primaryKey() const { return actionsOf(shownStatus()).key; }

QString VarnelUpdateDialogModel::primaryLabel() const { return actionsOf(shownStatus()).label; }

void VarnelUpdateDialogModel::primary()
{
    if (!session_)
        return;
    // Worked out from the status at the moment of the press, so the step follows the session even
    // if it has just moved on. An empty key falls through all the branches.
    const QString key = primaryKey();
    if (key == u"varnel.update.download") {
        detach(session_->download(), QStringLiteral("downloading the update"));
    } else if (key == u"varnel.update.install") {
        install();
    } else if (key == u"varnel.update.retry") {
        // The notice belongs to the model and not to the session, so clearing it needs its own
        // signal.
        notice_.clear();
        emit changed();
        detach(session_->check(), QStringLiteral("checking for updates"));
    } else if (key == u"varnel.update.fresh_install") {
        detach(session_->openFreshInstall(), QStringLiteral("opening the fresh install"));
    }
}

// Does not look at the status itself; primary() comes here only under the install key, which
// actionsOf gives for a ready update.
void VarnelUpdateDialogModel::install()
{
    if (!session_)
        return;
    // An empty counter counts as 0 and holds nothing back.
    const int unsaved = unsavedCount_ ? unsavedCount_() : 0;
    // Sessions are counted only once no document is unsaved. With 2 unsaved documents and 3
    // running sessions the notice speaks of the 2 documents, and the sessions come up at the next
    // press after saving.
    const int running = unsaved < 1 && runningSessionCount_ ? runningSessionCount_() : 0;
    if (unsaved >= 1)
        notice_ = QStringLiteral("저장하지 않은 문서가 ") + QString::number(unsaved) + QStringLiteral("개 있습니다. 저장한 뒤 다시 시도하세요.");
    else if (running >= 1)
        notice_ = QStringLiteral("실행 중인 세션이 ") + QString::number(running) + QStringLiteral("개 있습니다. 작업을 마친 뒤 다시 시도하세요.");
    else
        notice_.clear();
    emit changed();
    // The empty notice doubles as the go-ahead, so any further reason to hold back the restart
    // must set a notice above.
    if (notice_.isEmpty())
        detach(session_->install(), QStringLiteral("installing the update"));
}

QCoro::Task<void> showVarnelUpdateDialog(QQuickItem* context, UpdateCount unsavedCount, VarnelUpdateDialogOptions options)
{
    // An item that no QML engine created has no engine either, and the coroutine then ends without
    // showing anything.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/update_app/VarnelUpdateDialog.qml")), context);
    // The model is the component's child, so deleting the component deletes it too and clears the
    // pointer openShared holds.
    auto* model = new VarnelUpdateDialogModel(std::move(unsavedCount), std::move(options.runningSessionCount), component);
    // Set before openShared starts, which would otherwise find no session and put the shared one
    // in.
    if (options.session)
        model->setSession(options.session);
    // Runs even with a session supplied, since the version label comes from the shared service.
    // Without a service the empty label ends the "checking" text.
    if (hasSharedUpdateService())
        detach(openShared(model), QStringLiteral("opening the update session"));
    else
        model->setVersionLabel(std::nullopt);
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}};
    // The context owns the component, and may go while the dialog is up.
    QPointer<QQmlComponent> owned = component;
    try {
        co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context,
                                            {.name = QStringLiteral("varnel.update.dialog")});
    } catch (...) {
        // If the context went first it has deleted the component, and the pointer is null.
        // deleteLater leaves the deletion to the event loop, after the calls now running have
        // returned.
        if (owned)
            owned->deleteLater();
        // The caller still gets the error; the catch is there for the cleanup.
        throw;
    }
    if (owned)
        owned->deleteLater();
}

} // namespace varnel::update_app
