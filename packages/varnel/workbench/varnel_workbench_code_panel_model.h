#pragma once
// The code side bar's views over one workbench: the explorer (its model and the file tree's
// behaviour), the search panel's two parts and the result list, the navigation pane, and the
// source-control panel (read-only without a git workspace controller, the write panel with one).
// It keeps no state of its own: every change of the workbench is copied into the view models, and
// every press goes back to the workbench.

#include "varnel/workbench/varnel_workbench_state.h"

#include "search_app/explorer/explorer_view_model.h"
#include "search_app/navigation/navigation_pane_model.h"
#include "search_app/search/search_panel_model.h"
#include "search_app/search/search_result_list.h"
#include "source_control_app/panel/git_workspace_panel_model.h"
#include "source_control_app/panel/source_control_panel_model.h"
#include "ui/file_tree/varnel_file_tree_state.h"
#include "vexa_kit/interaction/focus_node.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::app {

class VarnelWorkbenchCodePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The code panel is made in C++ over a workbench.")
    Q_PROPERTY(QObject* explorer READ explorer CONSTANT)
    Q_PROPERTY(QObject* queryField READ queryField CONSTANT)
    Q_PROPERTY(QObject* searchPanel READ searchPanel CONSTANT)
    Q_PROPERTY(QObject* results READ results CONSTANT)
    Q_PROPERTY(QObject* navigation READ navigation CONSTANT)
    Q_PROPERTY(QObject* sourceControl READ sourceControl CONSTANT)
    Q_PROPERTY(QObject* gitPanel READ gitPanel CONSTANT)
    // A search state exists (after the first tree load).
    Q_PROPERTY(bool hasSearch READ hasSearch NOTIFY changed)
    // A root folder is open.
    Q_PROPERTY(bool hasGitPanel READ hasGitPanel NOTIFY changed)
    // A git workspace controller exists: the write panel shows instead of the read-only list.
    Q_PROPERTY(bool writePanel READ writePanel NOTIFY changed)
    // Raised on every change, so bindings that call `badgeOf` read again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The source-control menu's items: tab, label, icon, key.
    Q_PROPERTY(QVariantList sourceControlMenu READ sourceControlMenu CONSTANT)
    // Where the workbench's focus requests land: the explorer's name field, the content query field
    // and the file tree (the navigation node, handed to the tree's behaviour when it attaches).
    Q_PROPERTY(varnel::vexa_kit::FocusNode* findFocus READ findFocus CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* queryFocus READ queryFocus CONSTANT)

public:
    explicit VarnelWorkbenchCodePanelModel(VarnelWorkbenchState& state, QObject* parent = nullptr);

    search_app::ExplorerViewModel* explorer() { return &explorer_; }
    search_app::SearchPanelModel* queryField() { return &queryField_; }
    search_app::SearchPanelModel* searchPanel() { return &searchPanel_; }
    search_app::SearchResultList* results() { return &results_; }
    search_app::NavigationPaneModel* navigation() { return &navigation_; }
    source_control_app::SourceControlPanelModel* sourceControl() { return &sourceControl_; }
    source_control_app::GitWorkspacePanelModel* gitPanel() { return &gitPanel_; }
    bool hasSearch() const { return state_.searchBloc() != nullptr; }
    bool hasGitPanel() const { return state_.root().has_value(); }
    bool writePanel() const { return state_.gitController() != nullptr; }
    QVariantList sourceControlMenu() const;
    int revision() const { return revision_; }
    vexa_kit::FocusNode* findFocus() { return &findFocus_; }
    vexa_kit::FocusNode* queryFocus() { return &queryFocus_; }
    vexa_kit::FocusNode* navigationFocus() { return &navigationFocus_; }

    // The explorer's file tree hands over its behaviour (a VarnelFileTreeState).
    Q_INVOKABLE void attachTree(QObject* fileTreeState);
    // The badge of a tree row's node: shown, status (the change status as a number) and compact.
    Q_INVOKABLE QVariantMap badgeOf(const QVariant& node) const;
    Q_INVOKABLE void selectTab(const QString& tab);
    // The result list's clear: empties the find field and the search.
    Q_INVOKABLE void clearSearch();
    // The panel's replace field.
    Q_INVOKABLE void changeReplace(const QString& text) { state_.setReplaceText(text); }

signals:
    void changed();

private:
    void sync();
    void openFile(const QString& path);
    void focus(WorkbenchFocusTarget target);

    VarnelWorkbenchState& state_;
    search_app::ExplorerViewModel explorer_;
    search_app::SearchPanelModel queryField_;
    search_app::SearchPanelModel searchPanel_;
    search_app::SearchResultList results_;
    search_app::NavigationPaneModel navigation_;
    source_control_app::SourceControlPanelModel sourceControl_;
    source_control_app::GitWorkspacePanelModel gitPanel_;
    QPointer<ui::VarnelFileTreeState> tree_;
    vexa_kit::FocusNode findFocus_;
    vexa_kit::FocusNode queryFocus_;
    vexa_kit::FocusNode navigationFocus_;
    QPointer<search_app::SearchBloc> shownBloc_;
    int revision_ = 0;
};

} // namespace varnel::app
