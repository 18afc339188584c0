#pragma once
// What the web-editor surface needs of its page once the page has booted: evaluating one expression,
// its models, markers, selection and actions, native focus, and the page's three events plus reloads.
// The real one drives a web view; tests give one over a page of their own.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace varnel::editor {

struct VarnelMonacoMarker {
    int startLine = 1;
    int startColumn = 1;
    int endLine = 1;
    int endColumn = 1;
    QString message;
    bool error = true;
    QString source;
    bool operator==(const VarnelMonacoMarker&) const = default;
};

class VarnelMonacoPageController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The value of `expression`; a thrown page error fails with its message.
    virtual QCoro::Task<QVariant> evaluate(QString expression) = 0;
    // Opens a model and answers its handle, which carries the model URI.
    virtual QCoro::Task<QString> openDocument(QString language, QString text, QString uri) = 0;
    virtual QCoro::Task<void> activate(QString model) = 0;
    virtual QCoro::Task<void> close(QString model) = 0;
    virtual QCoro::Task<void> setMarkers(QString model, QList<VarnelMonacoMarker> markers) = 0;
    // 1-based bounds in the shown model.
    virtual QCoro::Task<void> setSelection(int startLine, int startColumn, int endLine, int endColumn) = 0;
    // Binds Ctrl+S (Command+S on macOS) to `run`.
    virtual QCoro::Task<void> registerAction(QString id, QString label, std::function<void()> run) = 0;
    virtual QCoro::Task<void> requestFocus(bool userInitiated) = 0;
    virtual QCoro::Task<bool> hasFocus() = 0;
    virtual void releaseFocus() = 0;

signals:
    void contentChanged(const QString& uri);
    void focusChanged(bool gained);
    void reloaded();
};

} // namespace varnel::editor
