/*
 * Turns the update session's status into a line of text and shows it in a QML dialog. The opening
 * function reads both counts, builds the model and starts a detached coroutine that owns the model
 * until a component takes it over. While the dialog is open, status changes reach QML through the
 * model's own signal; the interruption counts stay as they were at opening.
 */
#include "varnel/workbench/varnel_update_dialog.h"

#include "vexa_kit/dialog/show_dialog.h"

#include "base/async.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

QString updateStatusText(const update_app::VarnelUpdateStatus& status)
{
    using namespace update_app;
    // The branches must be `if constexpr`, since `version` and `message` exist on some
    // alternatives only. The final else takes whatever isn't named above, so a newly added
    // alternative would compile and show that last text until it gets its own branch.
    return std::visit(
        [](const auto& value) -> QString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, VarnelUpdateIdle>)
                return QStringLiteral("아직 업데이트를 확인하지 않았어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateChecking>)
                return QStringLiteral("업데이트를 확인하고 있어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateUpToDate>)
                return QStringLiteral("최신 버전을 쓰고 있어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateAvailable>)
                return QStringLiteral("새 버전 ") + value.version + QStringLiteral(" 이 있어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateBlocked>)
                return QStringLiteral("새 버전 ") + value.version + QStringLiteral(" 은 이 컴퓨터에 설치할 수 없어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateFreshInstall>)
                return QStringLiteral("새 버전 ") + value.version + QStringLiteral(" 은 새로 설치해야 해요");
            else if constexpr (std::is_same_v<T, VarnelUpdateDownloading>)
                return QStringLiteral("업데이트를 받고 있어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateReady>)
                return QStringLiteral("업데이트를 모두 받았어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateInstalling>)
                return QStringLiteral("업데이트를 설치하고 있어요");
            else if constexpr (std::is_same_v<T, VarnelUpdateFailed>)
                return QStringLiteral("업데이트하지 못했어요: ") + value.message;
            else
                return QStringLiteral("이 빌드에서는 업데이트를 쓸 수 없어요");
        },
        status);
}

VarnelUpdateDialogModel::VarnelUpdateDialogModel(update_app::VarnelUpdateSession* session, int unsavedDocuments,
                                                 int runningSessions, QObject* parent)
    : QObject(parent), session_(session), unsavedDocuments_(unsavedDocuments), runningSessions_(runningSessions)
{
    // Signal to signal: a status change makes QML read statusText again. The connection ends when
    // either object is destroyed.
    if (session_)
        connect(session_, &update_app::VarnelUpdateSession::statusChanged, this, &VarnelUpdateDialogModel::changed);
}

QString VarnelUpdateDialogModel::statusText() const
{
    // The session pointer turns null when the session is destroyed, so the idle text also covers a
    // session that went away while the dialog was open.
    return updateStatusText(session_ ? session_->status() : update_app::VarnelUpdateStatus{update_app::VarnelUpdateIdle{}});
}

QString VarnelUpdateDialogModel::interruptionText() const
{
    QStringList parts;
    // A count of zero drops its part. With 2 files and 1 terminal the parts are joined by a comma
    // before the closing sentence; with 0 and 3 only the terminal part stands there.
    if (unsavedDocuments_ > 0)
        parts.append(QStringLiteral("저장하지 않은 파일 %1개").arg(unsavedDocuments_));
    if (runningSessions_ > 0)
        parts.append(QStringLiteral("실행 중인 터미널 %1개").arg(runningSessions_));
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(", ")) + QStringLiteral("가 있어요. 다시 시작하기 전에 정리해 주세요.");
}

namespace {

QCoro::Task<void> showDialog(QPointer<QQuickItem> context, VarnelUpdateDialogModel* model)
{
    // Null when the context is already gone or belongs to no QML engine.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        // The model has no parent yet, so it must be deleted by hand on this path.
        delete model;
        co_return;
    }
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/varnel/VarnelUpdateDialog.qml")), context);
    // From here the model lives as long as the component, and the deleteLater calls below release
    // both.
    model->setParent(component);
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}};
    try {
        // Suspends until the dialog is done, which keeps the component and model alive while QML
        // uses them. The dialog's result isn't used.
        co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context,
                                            {.name = QStringLiteral("varnel.workbench.update_dialog")});
    } catch (...) {
        component->deleteLater();
        throw;
    }
    component->deleteLater();
}

} // namespace

void showVarnelUpdateDialog(QQuickItem* context, update_app::VarnelUpdateSession* session, const UpdateCount& unsavedDocuments,
                            const UpdateCount& runningSessions)
{
    if (!context)
        return;
    // A count function that isn't set counts as zero.
    auto* model = new VarnelUpdateDialogModel(session, unsavedDocuments ? unsavedDocuments() : 0,
                                              runningSessions ? runningSessions() : 0);
    // The caller doesn't wait for the dialog: this function returns while the coroutine carries
    // on.
    detach(showDialog(context, model), QStringLiteral("the update dialog"));
}

} // namespace varnel::app
