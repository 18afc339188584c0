#pragma once
// What the workbench hands the preview tab on every rebuild: the run targets and the selected one,
// that target's preview run state, the user's keep-last-good preference, and the tab's ways out
// (callbacks, the inspector factory, the inspect controllers and toggle requests). An absent
// callback hides or disables its control. Setting anything emits `changed`; the tab reads it anew.

#include "run_app/inspect/preview_annotation.h"
#include "run_app/inspect/preview_inspect_controller.h"
#include "run_app/inspect/preview_inspector_port.h"
#include "run_app/preview/preview_screen_info.h"
#include "runner/preview/preview_run_state.h"
#include "runner/targets/run_target.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::run_app {

using PreviewInspectorFactory = std::function<std::unique_ptr<PreviewInspectorPort>(const QUrl& debugService)>;
// An error text, or none when the chat took the annotations.
using PreviewSendToChat = std::function<std::optional<QString>(const QList<PreviewAnnotation>&, const PreviewScreenInfo&)>;
using PreviewCopyAnnotations = std::function<void(const QList<PreviewAnnotation>&, const PreviewScreenInfo&)>;
using PreviewOpenSource = std::function<void(const preview_inspector::PreviewSourceLocation&)>;
using PreviewInspectFor = std::function<PreviewInspectController*(const QString& runTargetId)>;

struct EditorPreviewTabCallbacks {
    std::function<void(const QString&)> onSelectTarget;
    std::function<void()> onRun;
    std::function<void()> onShowDocked;
    std::function<void()> onShowTab;
    std::function<void()> onHide;
    std::function<void()> onShowOutput;
    std::function<void()> onStop;
    PreviewInspectorFactory inspectorFactory;
    PreviewSendToChat onSendToChat;
    PreviewCopyAnnotations onCopyAnnotations;
    PreviewOpenSource onOpenSource;
    PreviewInspectFor inspectFor;
};

class EditorPreviewTabInputs : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    const QList<runner::RunTarget>& runTargets() const { return runTargets_; }
    void setRunTargets(const QList<runner::RunTarget>& targets);
    const std::optional<QString>& selectedTargetId() const { return selectedTargetId_; }
    void setSelectedTargetId(const std::optional<QString>& id);
    const runner::PreviewRunState& runState() const { return runState_; }
    void setRunState(const runner::PreviewRunState& state);
    bool keepLastGood() const { return keepLastGood_; }
    void setKeepLastGood(bool keep);
    const EditorPreviewTabCallbacks& callbacks() const { return callbacks_; }
    void setCallbacks(EditorPreviewTabCallbacks callbacks);
    PreviewInspectRequests* inspectRequests() const { return inspectRequests_; }
    // Not owned.
    void setInspectRequests(PreviewInspectRequests* requests);

signals:
    void changed();

private:
    QList<runner::RunTarget> runTargets_;
    std::optional<QString> selectedTargetId_;
    runner::PreviewRunState runState_ = runner::PreviewIdle{};
    bool keepLastGood_ = false;
    EditorPreviewTabCallbacks callbacks_;
    QPointer<PreviewInspectRequests> inspectRequests_;
};

} // namespace varnel::run_app
