#pragma once
// Ctrl+Enter (or Meta+Enter) anywhere inside `scope` submits: the keys are caught at the window
// before its focused item sees them, so the multi-line request field never turns them into a line
// break. Held keys repeat the submission like any other key.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace varnel::run_app {

class PreviewSubmitKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* scope READ scope WRITE setScope NOTIFY scopeChanged)

public:
    explicit PreviewSubmitKeys(QObject* parent = nullptr);
    ~PreviewSubmitKeys() override;

    QQuickItem* scope() const { return scope_; }
    void setScope(QQuickItem* scope);
    // Whether `event` is the submit chord.
    static bool isSubmit(const QKeyEvent& event);

signals:
    void scopeChanged();
    void submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> scope_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowChanged_;
};

} // namespace varnel::run_app
