/*
 * Gives QML an object to bind to: getters read a stored `SearchState`, and the invokables turn
 * input into events handed to one sink. Search input does not edit that stored state here; a
 * change comes back through `setState`, which raises `stateChanged`. Replace-all and dismissal are
 * callbacks supplied from outside, so the class does no file work itself.
 */
#pragma once
// The search panel's logic for its QML view: the state it shows, the events its fields and buttons
// send, the run whose results are shown (replace-all stays off once the inputs differ from it), and
// the last replace-all's failures.

#include "search_app/search/replace_all_report.h"
#include "search_app/search/search_event.h"
#include "search_app/search/search_panel_text.h"
#include "search_app/search/search_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::search_app {

class SearchBloc;

// Properties are grouped by notify signal: those worked out from `state_`, including
// `canReplaceAll`, share `stateChanged`, while the failures and the replace field's visibility
// have their own. Code that alters an input of a property must emit the matching signal or
// bindings go stale.
class SearchPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The search panel's model is made in C++.")
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(QString excludes READ excludes NOTIFY stateChanged)
    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(bool canRun READ canRun NOTIFY stateChanged)
    Q_PROPERTY(bool canReplaceAll READ canReplaceAll NOTIFY stateChanged)
    Q_PROPERTY(bool matchCase READ matchCase NOTIFY stateChanged)
    Q_PROPERTY(bool wholeWord READ wholeWord NOTIFY stateChanged)
    Q_PROPERTY(bool isRegex READ isRegex NOTIFY stateChanged)
    Q_PROPERTY(bool preserveCase READ preserveCase NOTIFY stateChanged)
    Q_PROPERTY(QString regexErrorLine READ regexErrorLine NOTIFY stateChanged)
    Q_PROPERTY(QString excludeErrorLine READ excludeErrorLine NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summaryText NOTIFY stateChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY stateChanged)
    Q_PROPERTY(QString replaceFailureText READ replaceFailureText NOTIFY replaceFailuresChanged)
    Q_PROPERTY(bool hasReplaceFailures READ hasReplaceFailures NOTIFY replaceFailuresChanged)
    Q_PROPERTY(bool replaceShown READ replaceShown NOTIFY replaceShownChanged)

public:
    explicit SearchPanelModel(QObject* parent = nullptr);

    // Shows the bloc's state and sends the panel's events to it.
    void setBloc(SearchBloc* bloc);
    // Compares the new phase with the stored one: entering running records the run's inputs, and
    // idle forgets them. It emits even when the state is equal to the last.
    void setState(const SearchState& state);
    // Lets the panel work without a bloc; a later `setBloc` with a non-null bloc replaces this
    // sink.
    void setEventSink(std::function<void(const SearchEvent&)> sink) { sink_ = std::move(sink); }
    // An empty function turns replace-all off.
    void setReplaceAllAction(std::function<void()> action);
    void setReplaceFailures(QList<ReplaceSaveFailure> failures);
    // Called by `dismissReplaceFailures` before the list is emptied; it may be left unset.
    void setDismissAction(std::function<void()> action) { dismiss_ = std::move(action); }

    const SearchState& state() const { return state_; }
    QString query() const { return state_.query; }
    QString excludes() const { return state_.excludes; }
    bool running() const { return state_.phase == SearchPhase::running; }
    bool canRun() const { return state_.canRun(); }
    bool canReplaceAll() const;
    bool matchCase() const { return state_.matchCase; }
    bool wholeWord() const { return state_.wholeWord; }
    bool isRegex() const { return state_.isRegex; }
    bool preserveCase() const { return state_.preserveCase; }
    QString regexErrorLine() const;
    QString excludeErrorLine() const;
    // Idle has no summary and yields an empty string; `hasSummary` tells the view whether to show
    // the line at all.
    QString summaryText() const { return searchSummary(state_).value_or(QString()); }
    bool hasSummary() const { return searchSummary(state_).has_value(); }
    // One line per failure: path + " — " + reason.
    QString replaceFailureText() const;
    bool hasReplaceFailures() const { return !failures_.isEmpty(); }
    bool replaceShown() const { return replaceShown_; }

    Q_INVOKABLE QString toggleLabel(const QString& label, bool on) const { return toggleAccessibilityLabel(label, on); }
    Q_INVOKABLE void changeQuery(const QString& query) { send(SearchQueryChanged{query}); }
    Q_INVOKABLE void changeExcludes(const QString& excludes) { send(SearchExcludesChanged{excludes}); }
    // Enter in the query or exclude field: runs only when a run may start.
    Q_INVOKABLE void submit();
    // Goes through the same `canRun` gate as `submit`.
    Q_INVOKABLE void run();
    Q_INVOKABLE void stop() { send(SearchStopped{}); }
    Q_INVOKABLE void toggleCase() { send(SearchCaseToggled{}); }
    Q_INVOKABLE void toggleWholeWord() { send(SearchWholeWordToggled{}); }
    Q_INVOKABLE void toggleRegex() { send(SearchRegexToggled{}); }
    Q_INVOKABLE void togglePreserveCase() { send(SearchPreserveCaseToggled{}); }
    Q_INVOKABLE void toggleReplaceShown();
    // Does nothing unless `canReplaceAll` holds at the moment of the call.
    Q_INVOKABLE void replaceAll();
    Q_INVOKABLE void dismissReplaceFailures();

signals:
    void stateChanged();
    void replaceFailuresChanged();
    void replaceShownChanged();

private:
    void send(const SearchEvent& event);

    // Becomes null by itself when the bloc is destroyed, which the sink and the state connection
    // test before use.
    QPointer<SearchBloc> bloc_;
    // Kept so that `setBloc` can cut the previous bloc's connection.
    QMetaObject::Connection blocConnection_;
    // While unset, `send` drops events.
    std::function<void(const SearchEvent&)> sink_;
    std::function<void()> replaceAll_;
    std::function<void()> dismiss_;
    SearchState state_;
    // Kept after a run stops or completes, since its results are still shown. For example, running
    // "foo" and then typing "food" makes the inputs differ and disables replace-all; typing "foo"
    // again restores the match.
    std::optional<SearchRunInputs> shownRun_;
    QList<ReplaceSaveFailure> failures_;
    bool replaceShown_ = true;
};

} // namespace varnel::search_app
