#pragma once
// The state behind picking a widget in the preview and writing a request for it: the inspect mode,
// the last pick (the draft) with the ancestor chips shown for it, the numbered annotations and the
// one under the pointer. Every visible change emits `changed`; nothing does after `dispose`.
//
// Attaching or detaching an inspector raises the epoch; every awaited inspector call checks the epoch
// and the disposed flag when it resumes, so an answer meant for an earlier inspector is dropped.
// Inspector failures never escape: the only visible failure is the unavailable mode.

#include "base/lifetime.h"
#include "run_app/inspect/preview_annotation.h"
#include "run_app/inspect/preview_inspector_port.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <optional>
#include <variant>

namespace varnel::run_app {

struct PreviewInspectOff {
    bool operator==(const PreviewInspectOff&) const = default;
};
struct PreviewInspectArming {
    bool operator==(const PreviewInspectArming&) const = default;
};
struct PreviewInspectOn {
    bool operator==(const PreviewInspectOn&) const = default;
};
struct PreviewInspectUnavailable {
    QString message;
    preview_inspector::PreviewInspectorUnavailableCause cause = preview_inspector::PreviewInspectorUnavailableCause::connectionFailed;
    bool operator==(const PreviewInspectUnavailable&) const = default;
};
struct PreviewInspectReset {
    bool operator==(const PreviewInspectReset&) const = default;
};

using PreviewInspectMode = std::variant<PreviewInspectOff, PreviewInspectArming, PreviewInspectOn, PreviewInspectUnavailable, PreviewInspectReset>;

// On or arming.
bool isActive(const PreviewInspectMode& mode);
// "PreviewInspectOn()", "PreviewInspectUnavailable(<message>, <cause>)", …
QString toString(const PreviewInspectMode& mode);
void PrintTo(const PreviewInspectMode& mode, std::ostream* out);

class PreviewInspectController : public QObject {
    Q_OBJECT
    // What the preview's views read, all announced by `changed`.
    // "off", "arming", "on", "unavailable" or "reset".
    Q_PROPERTY(QString modeName READ modeName NOTIFY changed)
    // The unavailable mode's cause by name ("noIsolate" …) and message; empty in the other modes.
    Q_PROPERTY(QString cause READ causeName NOTIFY changed)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY changed)
    Q_PROPERTY(bool attached READ attached NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    // The draft as the card reads it (see selectionData), empty without one.
    Q_PROPERTY(QVariantMap draftData READ draftData NOTIFY changed)
    Q_PROPERTY(QVariantList draftPathData READ draftPathData NOTIFY changed)
    Q_PROPERTY(QVariantList annotationData READ annotationData NOTIFY changed)
    Q_PROPERTY(int annotationCount READ annotationCount NOTIFY changed)
    // The hovered number, or undefined.
    Q_PROPERTY(QVariant hoveredNumber READ hoveredNumber NOTIFY changed)
    Q_PROPERTY(bool hasStale READ hasStale NOTIFY changed)

public:
    explicit PreviewInspectController(QObject* parent = nullptr);
    ~PreviewInspectController() override;

    const PreviewInspectMode& mode() const { return mode_; }
    bool active() const { return isActive(mode_); }
    PreviewInspectorPort* inspector() const { return inspector_; }
    const std::optional<preview_inspector::PreviewSelection>& draft() const { return draft_; }
    const QList<preview_inspector::PreviewPathNode>& draftPath() const { return draftPath_; }
    QList<PreviewAnnotation> annotations() const { return annotations_; }
    std::optional<int> hovered() const { return hovered_; }
    int epoch() const { return epoch_; }
    bool hasStale() const;
    bool attached() const { return inspector_ != nullptr; }
    bool hasDraft() const { return draft_.has_value(); }
    QString modeName() const;
    QString causeName() const;
    QString unavailableMessage() const;
    QVariantMap draftData() const;
    QVariantList draftPathData() const;
    QVariantList annotationData() const;
    int annotationCount() const { return int(annotations_.size()); }
    QVariant hoveredNumber() const { return hovered_ ? QVariant(*hovered_) : QVariant(); }

    QCoro::Task<void> enable();
    QCoro::Task<void> disable();
    QCoro::Task<void> toggle();
    // The inspector is not owned; it must outlive its attachment.
    void attach(PreviewInspectorPort* inspector);
    // With `only` set, nothing happens unless that inspector is the attached one.
    void detach(bool appGone = true, bool notify = true, PreviewInspectorPort* only = nullptr);
    // A path chip was clicked: the draft becomes that ancestor, the chips stay.
    QCoro::Task<void> changeTarget(QString valueId);
    void hover(std::optional<int> number);
    QCoro::Task<void> recheck();

    void addAnnotation(PreviewAnnotationIntent intent, const QString& request);
    Q_INVOKABLE void removeAnnotation(int number);
    Q_INVOKABLE void clearAnnotations();
    Q_INVOKABLE void cancelDraft();
    void dispose();

    // The views' entry points: the asynchronous operations run on their own, and the intent and the
    // hovered number come as QML gives them ("change"/"question"; a number or undefined).
    Q_INVOKABLE void startEnable();
    Q_INVOKABLE void startDisable();
    Q_INVOKABLE void startToggle();
    Q_INVOKABLE void startChangeTarget(const QString& valueId);
    Q_INVOKABLE void startRecheck();
    Q_INVOKABLE void hoverNumber(const QVariant& number);
    Q_INVOKABLE void add(const QString& intent, const QString& request);

signals:
    void changed();

private:
    void onEvent(const preview_inspector::PreviewInspectorEvent& event);
    void notify();
    void clearDraft();
    void markStale();
    // The call that waited is still meant for the current inspector.
    bool current(const LifetimeGuard& guard, int epoch) const;

    PreviewInspectorPort* inspector_ = nullptr;
    QMetaObject::Connection subscription_;
    PreviewInspectMode mode_ = PreviewInspectOff{};
    std::optional<preview_inspector::PreviewSelection> draft_;
    QList<preview_inspector::PreviewPathNode> draftPath_;
    QList<PreviewAnnotation> annotations_;
    std::optional<int> hovered_;
    int epoch_ = 0;
    bool disposed_ = false;
    Lifetime life_{QStringLiteral("the preview inspect controller")};
};

// The workbench's request to toggle inspect mode, taken by the preview tab.
class PreviewInspectRequests : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
public:
    using QObject::QObject;
    bool pending() const { return pending_; }
    Q_INVOKABLE void request();
    // The flag as it was; it is clear afterwards.
    Q_INVOKABLE bool take();

signals:
    void changed();

private:
    bool pending_ = false;
};

} // namespace varnel::run_app
