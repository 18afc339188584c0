#pragma once
// What the problems panel shows of a `ProblemsState`, and the events its controls send: the
// toolbar's total, severity badges and reset button, the quick-fix area of the selected problem,
// the visible rows and which empty state stands in for them. It keeps no state of its own beyond
// the last state it was given; every action goes to `dispatch` (the bloc's `add`) or `onOpen`, and a
// control whose callback is absent is disabled or left out.

#include "language_app/problems/problems_event.h"
#include "language_app/problems/problems_state.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::language_app {

class VarnelProblemsPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The problems panel's controller is made in C++.")
    Q_PROPERTY(bool canDispatch READ canDispatch NOTIFY stateChanged)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY stateChanged)
    Q_PROPERTY(bool hasTotal READ hasTotal NOTIFY stateChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
    // One map per badge shown: key, label, tone (VarnelAlertStyle.Tone), selected, severity.
    Q_PROPERTY(QVariantList badges READ badges NOTIFY stateChanged)
    Q_PROPERTY(bool showsReset READ showsReset NOTIFY stateChanged)
    Q_PROPERTY(bool hasQuickFixArea READ hasQuickFixArea NOTIFY stateChanged)
    Q_PROPERTY(QString requestLabel READ requestLabel NOTIFY stateChanged)
    Q_PROPERTY(bool requestEnabled READ requestEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString quickFixStatusKey READ quickFixStatusKey NOTIFY stateChanged)
    Q_PROPERTY(QString quickFixStatusText READ quickFixStatusText NOTIFY stateChanged)
    // One map per listed fix: key, title, note (the second line, empty for none), enabled.
    Q_PROPERTY(QVariantList fixes READ fixes NOTIFY stateChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY stateChanged)
    // "" while rows are listed, else "empty_state", "no_severities" or "no_matches".
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY stateChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY stateChanged)
    // Counts the states shown, so bindings over `entryAt` follow a new state.
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)

public:
    using Dispatch = std::function<void(const ProblemsEvent&)>;
    using Open = std::function<void(const ProblemEntryRef&)>;

    explicit VarnelProblemsPanelController(ProblemsState state, Dispatch dispatch = {}, Open onOpen = {}, QObject* parent = nullptr);

    const ProblemsState& state() const { return state_; }
    void setState(ProblemsState state);

    bool canDispatch() const { return bool(dispatch_); }
    bool canOpen() const { return bool(onOpen_); }
    bool hasTotal() const { return !state_.isEmpty(); }
    QString totalText() const;
    QVariantList badges() const;
    bool showsReset() const;
    bool hasQuickFixArea() const { return bool(state_.selected()); }
    QString requestLabel() const;
    bool requestEnabled() const;
    QString quickFixStatusKey() const;
    QString quickFixStatusText() const;
    QVariantList fixes() const;
    int visibleCount() const { return int(visible_.size()); }
    QString emptyKind() const;
    QString emptyTitle() const;
    int revision() const { return revision_; }

    // The visible entry at `index` (a VarnelProblemEntry), and whether it is the selected one itself.
    Q_INVOKABLE QVariant entryAt(int index) const;
    Q_INVOKABLE bool isSelectedAt(int index) const;

    Q_INVOKABLE void toggleSeverity(int severity);
    Q_INVOKABLE void resetFilters();
    Q_INVOKABLE void requestQuickFix();
    Q_INVOKABLE void requestQuickFixAt(int index);
    Q_INVOKABLE void applyFix(int index);
    Q_INVOKABLE void openAt(int index);

signals:
    void stateChanged();

private:
    void send(const ProblemsEvent& event);

    ProblemsState state_;
    QList<ProblemEntryRef> visible_;
    Dispatch dispatch_;
    Open onOpen_;
    int revision_ = 0;
};

} // namespace varnel::language_app
