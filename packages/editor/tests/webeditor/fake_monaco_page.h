/*
 * Runs page scripts synchronously in one QJSEngine whose global object doubles as the browser
 * window. Calls made through evaluate() are logged by operation name, may be held before they run,
 * and may lose their answer after they ran. The direct overrides log what they were given, and
 * those that touch the page script the fakePage object. Test helpers such as text() and type() go
 * through the same run(), so a test and the surface see the same models. Signals come only from
 * type() and reload(), each after its script has run.
 */
#pragma once
// A page controller over the real bridge script and the fake editor page of fake_monaco.js, run in a
// JavaScript engine of its own, so the surface's tests meet the same page semantics as the node tests.
// Tests type into it, lose answers after the page acted, hold calls and reload it.

#include "base/completer.h"
#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_call.h"
#include "editor/webeditor/varnel_monaco_page_controller.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <optional>

namespace varnel::editor::testing {

class FakeMonacoPage final : public VarnelMonacoPageController {
public:
    FakeMonacoPage()
    {
        // The bridge addresses window.__varnel, and a bare engine has no window. Pointing the name
        // at the global object makes that path and plain globals such as fakePage resolve alike.
        engine_.globalObject().setProperty(QStringLiteral("window"), engine_.globalObject());
        QFile fake(QStringLiteral(VARNEL_EDITOR_TEST_FILES "/fake_monaco.js"));
        if (!fake.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("fake_monaco.js is missing"));
        run(QString::fromUtf8(fake.readAll()));
    }

    // Operations whose evaluation runs but whose answer never reaches App, once each.
    QStringList loseAnswerOf;
    // An operation whose calls wait until `release` completes.
    QString holdOperation;
    // Every held call waits on this one completer, so completing it lets them all go on.
    Completer<> release;
    QStringList calls;
    // A model URI the page cannot open.
    QString failOpen;
    // `opened` takes language ids while the other two take model URIs. An open is logged before it
    // can fail, so a refused document is listed too.
    QStringList opened, activated, closed;
    // One entry per setMarkers() call. The model is not kept, so tests find a list by its content.
    QList<QList<VarnelMonacoMarker>> markers;
    QStringList actions;
    // The callback of the action registered last, whatever its id; empty until registerAction()
    // has run.
    std::function<void()> save;
    int focusRequests = 0;
    // The fixed answer of hasFocus(); requestFocus() only counts and does not change it.
    bool pageTakesFocus = true;
    int releasedFocus = 0;

    QCoro::Task<QVariant> evaluate(QString expression) override
    {
        const QString operation = operationOf(expression);
        calls << operation;
        if (!holdOperation.isEmpty() && operation == holdOperation) {
            // The hold comes before run(), so the page is unchanged while the call waits. The
            // local copy keeps the call tied to this completer across the suspension, even if a
            // test assigns a new one to `release`.
            const Completer<> held = release;
            co_await held.future();
        }
        const QVariant value = run(expression);
        // The script has already run, so its effect stays in the page. One occurrence is removed
        // per loss: listing an operation twice loses two answers.
        if (loseAnswerOf.removeOne(operation))
            throw StateError(QStringLiteral("The page's answer was lost."));
        co_return value;
    }
    QCoro::Task<QString> openDocument(QString language, QString text, QString uri) override
    {
        opened << language;
        if (uri == failOpen)
            throw StateError(QStringLiteral("The page could not open the model."));
        // The trailing `true` gives run() a plain value to convert instead of whatever open
        // returns. The three-argument arg() substitutes in one pass, so a document text containing
        // %3 is left alone.
        run(QStringLiteral("fakePage.open(%1, %2, %3), true").arg(quoted(language), quoted(text), quoted(uri)));
        co_return uri;
    }
    QCoro::Task<void> activate(QString model) override
    {
        activated << model;
        run(QStringLiteral("fakePage.activate(%1)").arg(quoted(model)));
        co_return;
    }
    QCoro::Task<void> close(QString model) override
    {
        closed << model;
        run(QStringLiteral("fakePage.close(%1)").arg(quoted(model)));
        co_return;
    }
    QCoro::Task<void> setMarkers(QString, QList<VarnelMonacoMarker> given) override
    {
        markers << given;
        co_return;
    }
    QCoro::Task<void> setSelection(int sl, int sc, int el, int ec) override
    {
        run(QStringLiteral("fakePage.editors[0].selection = {startLineNumber: %1, startColumn: %2, endLineNumber: %3, endColumn: %4}")
                .arg(sl).arg(sc).arg(el).arg(ec));
        co_return;
    }
    QCoro::Task<void> registerAction(QString id, QString label, std::function<void()> run) override
    {
        actions << id + QLatin1Char('/') + label;
        // The parameter `run` hides the member function run() here.
        save = std::move(run);
        co_return;
    }
    QCoro::Task<void> requestFocus(bool) override
    {
        ++focusRequests;
        co_return;
    }
    QCoro::Task<bool> hasFocus() override { co_return pageTakesFocus; }
    void releaseFocus() override { ++releasedFocus; }

    // What a person does in the page: an edit of its own, then the page's change event.
    void type(const QString& uri, int offset, const QString& text)
    {
        run(QStringLiteral("fakePage.models.get(%1).typeAt(%2, %3)").arg(quoted(uri)).arg(offset).arg(quoted(text)));
        emit contentChanged(uri);
    }
    QString text(const QString& uri) { return run(QStringLiteral("fakePage.models.get(%1).getValue()").arg(quoted(uri))).toString(); }
    int undoSteps(const QString& uri) { return run(QStringLiteral("fakePage.models.get(%1).undoStack.length").arg(quoted(uri))).toInt(); }
    int redoSteps(const QString& uri) { return run(QStringLiteral("fakePage.models.get(%1).redoStack.length").arg(quoted(uri))).toInt(); }
    bool hasModel(const QString& uri) { return run(QStringLiteral("fakePage.models.has(%1)").arg(quoted(uri))).toBool(); }
    // Emits no contentChanged, so a test that needs the document to follow has to flush.
    void undo(const QString& uri) { run(QStringLiteral("fakePage.models.get(%1).undo()").arg(quoted(uri))); }
    void reload()
    {
        run(QStringLiteral("fakePage.reload()"));
        emit reloaded();
    }
    QVariant run(const QString& script)
    {
        // A script error becomes a StateError with the error's text, so a call on a missing model
        // fails the test instead of yielding an undefined value.
        const QJSValue value = engine_.evaluate(script);
        if (value.isError())
            throw StateError(value.toString());
        return value.toVariant();
    }

private:
    // A JSON string is also a valid JavaScript literal, so quotes and line breaks in a text cannot
    // end the script's string early.
    static QString quoted(const QString& text) { return varnelMonacoJsonString(text); }
    static QString operationOf(const QString& expression)
    {
        const qsizetype at = expression.indexOf(QLatin1String("window.__varnel."));
        if (at < 0)
            return QStringLiteral("bridge");
        // 16 is the length of "window.__varnel.", so `window.__varnel.applyText("u")` yields
        // applyText. An expression without that prefix was filed as "bridge" above.
        const qsizetype start = at + 16;
        return expression.mid(start, expression.indexOf(QLatin1Char('('), start) - start);
    }

    QJSEngine engine_;
};

} // namespace varnel::editor::testing
