#pragma once
// The git panel's logic: the source-control panel's model driven by a GitWorkspaceController, with
// the commit box, the stage buttons and the footer. It follows every change of the controller, keeps
// the commit message across rebuilds and clears it after a commit only when the person did not
// change it while the commit ran.

#include "base/lifetime.h"
#include "source_control_app/git/git_workspace_controller.h"
#include "source_control_app/panel/source_control_panel_model.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::source_control_app {

class GitWorkspacePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The git panel's model is made in C++.")
    Q_PROPERTY(varnel::source_control_app::SourceControlPanelModel* panel READ panel CONSTANT)
    Q_PROPERTY(bool actionsAllowed READ actionsAllowed NOTIFY changed)
    Q_PROPERTY(bool gitPartShown READ gitPartShown NOTIFY changed)
    // The commit message's field binds to it; it lives as long as the panel.
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* messageController READ messageController CONSTANT)
    Q_PROPERTY(QString messagePlaceholder READ messagePlaceholder CONSTANT)
    Q_PROPERTY(bool messageEnabled READ messageEnabled NOTIFY changed)
    Q_PROPERTY(QString commitLabel READ commitLabel CONSTANT)
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY changed)
    Q_PROPERTY(QString stagedCountText READ stagedCountText NOTIFY changed)
    Q_PROPERTY(bool showsPush READ showsPush NOTIFY changed)
    Q_PROPERTY(bool canPush READ canPush NOTIFY changed)
    // Empty without a read failure.
    Q_PROPERTY(QString readFailureText READ readFailureText NOTIFY changed)
    // Empty without unsaved documents.
    Q_PROPERTY(QString unsavedText READ unsavedText NOTIFY changed)
    Q_PROPERTY(QString footerNote READ footerNote CONSTANT)

public:
    explicit GitWorkspacePanelModel(QObject* parent = nullptr);
    ~GitWorkspacePanelModel() override;

    // Not owned; the workbench keeps it while the panel shows.
    void setController(GitWorkspaceController* controller);
    void setCallbacks(SourceControlPanelCallbacks callbacks);
    void setStatus(std::optional<workspace::GitStatus> status);
    void setSelectedPath(std::optional<QString> path);
    // Documents with unsaved edits, which a commit leaves out.
    void setUnsavedCount(int count);

    SourceControlPanelModel* panel() { return &panel_; }
    bool actionsAllowed() const;
    bool gitPartShown() const;
    vexa_kit::TextEditingController* messageController() { return &message_; }
    QString message() const { return message_.text(); }
    // An input method's composition is active in the message field.
    bool composing() const { return message_.composing(); }
    QString messagePlaceholder() const { return QStringLiteral("커밋 메시지"); }
    bool messageEnabled() const;
    QString commitLabel() const { return QStringLiteral("커밋"); }
    bool canCommit() const;
    QString stagedCountText() const;
    bool showsPush() const;
    bool canPush() const { return actionsAllowed(); }
    QString readFailureText() const;
    QString unsavedText() const;
    QString footerNote() const
    {
        return QStringLiteral("스테이지한 변경만 커밋해요. 브랜치 전환과 충돌 해결은 터미널에서 할 수 있어요.");
    }

    // Commits the message; the task ends when the commit and its refresh did.
    QCoro::Task<void> commitMessage();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void push();

signals:
    void changed();

private:
    void update();
    QList<QString> staged() const;

    SourceControlPanelModel panel_;
    QPointer<GitWorkspaceController> controller_;
    QMetaObject::Connection controllerChanged_;
    SourceControlPanelCallbacks callbacks_;
    std::optional<workspace::GitStatus> status_;
    int unsaved_ = 0;
    vexa_kit::TextEditingController message_;
    QString toldText_;
    bool toldComposing_ = false;
    Lifetime lifetime_{QStringLiteral("the git panel")};
};

} // namespace varnel::source_control_app
