#pragma once
// A preview inspector whose debug service answers at once: it connects, switches select mode and
// reports the picks the test sends. The tab's and the pane's tests make these through a factory that
// counts what it made and what was let go.

#include "run_app/inspect/preview_inspector_port.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

namespace varnel::run_app::testing {

class ScriptedEvents : public QObject {
    Q_OBJECT
signals:
    void event(const varnel::preview_inspector::PreviewInspectorEvent& event);
};

// What the factory made, outliving the inspectors.
struct ScriptedInspectors {
    QList<QUrl> made;
    int released = 0;
    ScriptedEvents events;
    // What connecting answers.
    preview_inspector::PreviewInspectorStatus status = preview_inspector::PreviewInspectorReady{};
    // The factory to hand the tab.
    std::unique_ptr<PreviewInspectorPort> make(const QUrl& uri);
    // A pick of a project widget at lib/main.dart, through every listening inspector.
    void pick(const QString& valueId);
};

class ScriptedInspector final : public PreviewInspectorPort {
public:
    explicit ScriptedInspector(ScriptedInspectors& log) : log_(log) {}
    ~ScriptedInspector() override { ++log_.released; }

    QCoro::Task<preview_inspector::PreviewInspectorStatus> connect() override;
    QCoro::Task<void> setSelectMode(bool enabled) override;
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> select(QString valueId) override;
    QCoro::Task<void> highlight(QString valueId) override;
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> resolve(preview_inspector::PreviewResolveQuery query) override;
    QMetaObject::Connection listen(QObject* context, Listener listener) override;

private:
    ScriptedInspectors& log_;
};

} // namespace varnel::run_app::testing
