#pragma once
// The live preview tab's own state and what it derives from the workbench's inputs: the device, the
// reload count, the preview theme and whether the page took it, the last send's count or error, and
// the inspect controller in use (the workbench's for the target, else one of its own, disposed with
// it). It attaches an inspector for the run's debug service, takes the workbench's toggle requests,
// and hands annotations out with the screen info of the moment. Nothing of it is stored; it lives as
// long as its tab's view.

#include "run_app/inspect/preview_inspect_controller.h"
#include "run_app/preview/editor_preview_tab_inputs.h"
#include "run_app/preview/preview_empty_state.h"
#include "run_app/preview/preview_screen_info.h"
#include "run_app/preview/preview_theme_controls.h"
#include "run_app/preview/preview_toolbar_layout.h"
#include "ui/preview/varnel_preview_device.h"
#include "vexa_core/mockup/core_mockup_device_style.h"
#include "vexa_core/theme/core_theme_data.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {
class ThemeObject;
}

namespace varnel::run_app {

class PreviewPage;

// The phone frame's style: only the two point scales and the aspect of the standard phone style,
// everything else left to the default chain. Built once.
const vexa_core::CoreMockupDeviceStyle& previewPhoneFrameStyle();
// The drawn size of the mock-up against the device by frame kind; none for a foldable.
std::optional<double> previewMockupScale(ui::VarnelPreviewFrameKind kind);
// The adaptive scaling factor by frame kind, the same on all three axes.
double previewAdaptiveScale(ui::VarnelPreviewFrameKind kind);
// The theme the header starts from while no preview theme is chosen: the app's scheme in its
// brightness, otherwise as the design system's presets.
vexa_core::CoreThemeData previewAppTheme(const vexa_core::CoreColorScheme& scheme, bool dark);

class EditorPreviewTabState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::run_app::EditorPreviewTabInputs* inputs READ inputs WRITE setInputs NOTIFY changed)
    // The item whose theme is the app's own; its brightness is `appDark`.
    Q_PROPERTY(QQuickItem* themeSource READ themeSource WRITE setThemeSource NOTIFY changed)
    Q_PROPERTY(bool appDark READ appDark WRITE setAppDark NOTIFY changed)

    Q_PROPERTY(QString deviceKey READ deviceKey NOTIFY changed)
    Q_PROPERTY(QVariantList appOptions READ appOptions NOTIFY changed)
    Q_PROPERTY(bool showAppSelector READ showAppSelector NOTIFY changed)
    Q_PROPERTY(QString selectedTargetId READ selectedTargetIdText NOTIFY changed)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(bool hideForFailure READ hideForFailure NOTIFY changed)
    Q_PROPERTY(QString pageUrl READ pageUrl NOTIFY changed)
    Q_PROPERTY(int reloadToken READ reloadToken NOTIFY changed)
    Q_PROPERTY(bool canReload READ canReload NOTIFY changed)
    Q_PROPERTY(QVariant background READ background NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* previewThemeObject READ previewThemeObject NOTIFY changed)
    Q_PROPERTY(QVariant mockupScale READ mockupScale NOTIFY changed)
    Q_PROPERTY(QVariantList adaptiveScaling READ adaptiveScaling NOTIFY changed)
    Q_PROPERTY(bool phoneFrame READ phoneFrame NOTIFY changed)
    Q_PROPERTY(bool themeConnected READ themeConnected NOTIFY changed)

    Q_PROPERTY(bool hasInspectorFactory READ hasInspectorFactory NOTIFY changed)
    Q_PROPERTY(bool hasShowDocked READ hasShowDocked NOTIFY changed)
    Q_PROPERTY(bool hasShowTab READ hasShowTab NOTIFY changed)
    Q_PROPERTY(bool hasRun READ hasRun NOTIFY changed)

    Q_PROPERTY(QObject* controller READ controllerObject NOTIFY changed)
    // "unavailable", "handoff", "inspect" or "" while a page shows; "" otherwise.
    Q_PROPERTY(QString noticeKind READ noticeKind NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    Q_PROPERTY(QString handoffError READ handoffErrorText NOTIFY changed)
    Q_PROPERTY(int sentCount READ sentCount NOTIFY changed)
    // "card", "list" or "".
    Q_PROPERTY(QString panelKind READ panelKind NOTIFY changed)
    // The value id of the last ancestor chip of the pick; a new one makes a new card.
    Q_PROPERTY(QString cardKey READ cardKey NOTIFY changed)

    Q_PROPERTY(varnel::run_app::PreviewToolbarLayout* toolbarLayout READ toolbarLayout CONSTANT)
    Q_PROPERTY(varnel::run_app::PreviewThemeControls* themeControls READ themeControls CONSTANT)
    Q_PROPERTY(varnel::run_app::PreviewEmptyStateLook* emptyLook READ emptyLook CONSTANT)
    Q_PROPERTY(varnel::run_app::PreviewReflectBadgeLook* badgeLook READ badgeLook CONSTANT)

public:
    explicit EditorPreviewTabState(QObject* parent = nullptr);
    ~EditorPreviewTabState() override;

    EditorPreviewTabInputs* inputs() const { return inputs_; }
    void setInputs(EditorPreviewTabInputs* inputs);
    QQuickItem* themeSource() const { return themeSource_; }
    void setThemeSource(QQuickItem* item);
    bool appDark() const { return appDark_; }
    void setAppDark(bool dark);

    const ui::VarnelPreviewDevice& device() const { return device_; }
    QString deviceKey() const { return device_.key(); }
    int reloadCount() const { return reloadCount_; }
    const std::optional<vexa_core::CoreThemeData>& previewTheme() const { return previewTheme_; }
    bool themeConnected() const { return themeConnected_; }
    int sentCount() const { return sentCount_; }
    const std::optional<QString>& handoffError() const { return handoffError_; }
    PreviewInspectController* controller() const { return controller_; }
    bool ownsController() const { return ownsController_; }

    QList<runner::RunTarget> previewableTargets() const;
    std::optional<runner::RunTarget> selectedTarget() const;
    std::optional<runner::FlutterReloadEvent> failedEvent() const;
    bool hideForFailure() const;
    std::optional<QUrl> debugServiceUri() const;
    PreviewScreenInfo screenInfo() const;

    QVariantList appOptions() const;
    bool showAppSelector() const { return previewableTargets().size() >= 2; }
    QString selectedTargetIdText() const;
    bool showing() const;
    QString pageUrl() const;
    int reloadToken() const;
    bool canReload() const { return showing() && !hideForFailure(); }
    QVariant background() const;
    vexa_kit::ThemeObject* previewThemeObject() const { return previewThemeObject_; }
    QVariant mockupScale() const;
    QVariantList adaptiveScaling() const;
    bool phoneFrame() const { return device_.kind == ui::VarnelPreviewFrameKind::phone; }
    bool hasInspectorFactory() const { return bool(callbacks().inspectorFactory); }
    bool hasShowDocked() const { return bool(callbacks().onShowDocked); }
    bool hasShowTab() const { return bool(callbacks().onShowTab); }
    bool hasRun() const { return bool(callbacks().onRun); }
    QObject* controllerObject() const { return controller_; }
    QString noticeKind() const;
    QString unavailableText() const;
    QString handoffErrorText() const { return handoffError_.value_or(QString()); }
    QString panelKind() const;
    QString cardKey() const;
    PreviewToolbarLayout* toolbarLayout() const { return toolbarLayout_; }
    PreviewThemeControls* themeControls() const { return themeControls_; }
    PreviewEmptyStateLook* emptyLook() const { return emptyLook_; }
    PreviewReflectBadgeLook* badgeLook() const { return badgeLook_; }

    // The view's entry points.
    Q_INVOKABLE void selectTarget(const QString& id);
    Q_INVOKABLE void chooseDevice(const QString& key);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void run();
    Q_INVOKABLE void showOutput();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void showDocked();
    Q_INVOKABLE void showTab();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void toggleInspect();
    Q_INVOKABLE void send();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void dismissHandoffError();
    // { sourcePath, line, column } as the card gives it.
    Q_INVOKABLE void openSource(const QVariantMap& location);
    // What the web view reports: whether the shown page took the preview theme.
    void setThemeConnected(bool connected);
    // The web view just made: it gets the preview theme and reports whether the page took it.
    Q_INVOKABLE void bindPage(QObject* page);

signals:
    void changed();

private:
    const EditorPreviewTabCallbacks& callbacks() const;
    void inputsChanged();
    void updateController();
    void updateToggleRequests();
    void updateInspector();
    void resetSendConfirmation();
    void updateLooks();
    void updateHeaderTheme();
    void setPreviewTheme(const vexa_core::CoreThemeData& theme);
    void takeToggleRequest();
    void releaseController(PreviewInspectController* controller, bool owned);

    QPointer<EditorPreviewTabInputs> inputs_;
    QPointer<QQuickItem> themeSource_;
    bool appDark_ = false;

    ui::VarnelPreviewDevice device_ = ui::VarnelPreviewDevice::desktop();
    int reloadCount_ = 0;
    std::optional<vexa_core::CoreThemeData> previewTheme_;
    vexa_kit::ThemeObject* previewThemeObject_ = nullptr;
    bool themeConnected_ = false;
    int sentCount_ = 0;
    std::optional<QString> handoffError_;

    // The controller record and what it was made for.
    QPointer<PreviewInspectController> controller_;
    bool ownsController_ = false;
    std::optional<std::optional<QString>> controllerFor_;
    QMetaObject::Connection controllerChanged_;

    // The toggle-request effect, keyed by the requests and the controller.
    QPointer<PreviewInspectRequests> requests_;
    QPointer<PreviewInspectController> requestsController_;
    QMetaObject::Connection requestsChanged_;
    int requestsGeneration_ = 0;

    // The attached inspector and the (controller, address) it was made for.
    QPointer<PreviewInspectController> attachedController_;
    std::optional<QUrl> attachedUri_;
    bool attachKeyed_ = false;
    std::unique_ptr<PreviewInspectorPort> inspector_;

    QPointer<PreviewPage> page_;

    PreviewToolbarLayout* toolbarLayout_;
    PreviewThemeControls* themeControls_;
    PreviewEmptyStateLook* emptyLook_;
    PreviewReflectBadgeLook* badgeLook_;
};

} // namespace varnel::run_app
