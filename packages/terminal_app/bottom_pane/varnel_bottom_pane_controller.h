#pragma once
// What the bottom pane shows, from the fields the workbench passes each time it rebuilds the pane:
// the strip's tab texts and selection, the terminal tab's controller, the problems panel's
// controller over the bloc's state (or a fallback state made of the given problems) and the
// language server's status line. The pane keeps nothing of its own; every action goes to a field's
// callback, and a control whose callback is absent is disabled or left out.

#include "language_app/panel/varnel_problems_panel_controller.h"
#include "terminal_app/bottom_pane/bottom_pane_tab.h"
#include "terminal_app/bottom_pane/varnel_terminal_body_controller.h"
#include "ui/problems/varnel_server_status_kind.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::terminal_app {

struct VarnelBottomPaneFields {
    BottomPaneTab tab = BottomPaneTab::terminal;
    std::function<void(BottomPaneTab)> onTabChanged;
    // None: the workspace has no terminal sessions.
    QPointer<TerminalSessionManager> terminals;
    QList<RunTarget> runTargets;
    TerminalBodyActions terminalActions;
    // Read only without `problemsState`.
    QList<language_app::ProblemEntryRef> problems;
    language_app::ProblemEntryRef selectedProblem;
    std::function<void(const language_app::ProblemEntryRef&)> onOpenProblem;
    // None: the workspace has no problems bloc.
    std::optional<language_app::ProblemsState> problemsState;
    std::function<void(const language_app::ProblemsEvent&)> dispatchProblems;
    // None: the workspace has no language-server service, and the panel shows no status line.
    std::optional<ui::VarnelServerStatusKind> serverStatusKind;
    std::optional<QString> serverStatusDetail;
    std::optional<QString> restartFailure;
    std::function<void()> onRestartServer;
    std::function<void()> onClose;
};

class VarnelBottomPaneController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The bottom pane's controller is made in C++.")
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList tabTexts READ tabTexts NOTIFY fieldsChanged)
    Q_PROPERTY(varnel::terminal_app::VarnelTerminalBodyController* terminal READ terminal CONSTANT)
    Q_PROPERTY(varnel::language_app::VarnelProblemsPanelController* problemsPanel READ problemsPanel NOTIFY problemsPanelChanged)
    Q_PROPERTY(bool hasStatusLine READ hasStatusLine NOTIFY fieldsChanged)
    // A VarnelServerStatusLineStyle.Kind.
    Q_PROPERTY(int statusKind READ statusKind NOTIFY fieldsChanged)
    // Texts, or undefined for none.
    Q_PROPERTY(QVariant statusDetail READ statusDetail NOTIFY fieldsChanged)
    Q_PROPERTY(QVariant restartFailure READ restartFailure NOTIFY fieldsChanged)
    Q_PROPERTY(bool canRestart READ canRestart NOTIFY fieldsChanged)

public:
    explicit VarnelBottomPaneController(VarnelBottomPaneFields fields = {}, QObject* parent = nullptr);
    ~VarnelBottomPaneController() override;

    const VarnelBottomPaneFields& fields() const { return fields_; }
    // The workbench's rebuild.
    void setFields(VarnelBottomPaneFields fields);

    int tabIndex() const { return int(fields_.tab); }
    QStringList tabTexts() const;
    VarnelTerminalBodyController* terminal() const { return terminal_; }
    language_app::VarnelProblemsPanelController* problemsPanel() const { return problemsPanel_.get(); }
    // The state the problems panel shows: the bloc's, or the fallback over `problems`.
    language_app::ProblemsState panelState() const;
    bool hasStatusLine() const { return fields_.serverStatusKind.has_value(); }
    int statusKind() const { return int(fields_.serverStatusKind.value_or(ui::VarnelServerStatusKind::starting)); }
    QVariant statusDetail() const;
    QVariant restartFailure() const;
    bool canRestart() const { return bool(fields_.onRestartServer); }

    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void close();
    Q_INVOKABLE void restartServer();

signals:
    void fieldsChanged();
    void problemsPanelChanged();

private:
    void updateProblemsPanel();

    VarnelBottomPaneFields fields_;
    VarnelTerminalBodyController* terminal_;
    std::unique_ptr<language_app::VarnelProblemsPanelController> problemsPanel_;
    bool panelDispatches_ = false;
    bool panelOpens_ = false;
};

} // namespace varnel::terminal_app
