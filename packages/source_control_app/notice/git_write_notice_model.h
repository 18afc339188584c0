#pragma once
// The git write notice's logic for its toast: what the controller's notice says, which actions are
// enabled, and the guarded runner behind opening the remote and copying a command, whose failure
// shows as an error line under the detail until the notice changes.

#include "base/lifetime.h"
#include "source_control_app/git/git_workspace_controller.h"
#include "source_control_app/notice/git_notice_platform.h"
#include "source_control_app/notice/git_write_notice_content.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::source_control_app {

class GitWriteNoticeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The git notice's model is made in C++.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool success READ success NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The detail, and after a line feed the action error when there is one.
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    // One map per action: key, label, quiet, enabled.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(double buttonHeight READ buttonHeight NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The window's text scale, which the view hands in.
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY changed)

public:
    explicit GitWriteNoticeModel(QObject* parent = nullptr);
    ~GitWriteNoticeModel() override;

    // Not owned.
    void setController(GitWorkspaceController* controller);
    void setPlatform(GitNoticePlatform platform);

    bool shown() const { return content_.has_value(); }
    bool success() const { return content_ && content_->success; }
    QString title() const { return content_ ? content_->title : QString(); }
    QString detail() const;
    QVariantList actions() const;
    double buttonHeight() const { return gitNoticeButtonHeight(gitNoticeLargeText(textScale_)); }
    bool busy() const { return busy_; }
    double textScale() const { return textScale_; }
    void setTextScale(double scale);
    const std::optional<QString>& actionError() const { return error_; }

    // Runs the action of that key ("varnel.git.notice.push" …) when it is enabled.
    Q_INVOKABLE void trigger(const QString& key);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    void update();
    bool actionEnabled(const GitNoticeAction& action) const;
    // Ignored while busy; a failure sets the error line while the same notice still shows.
    void runGuarded(const std::function<bool()>& action);

    QPointer<GitWorkspaceController> controller_;
    QMetaObject::Connection controllerChanged_;
    GitNoticePlatform platform_;
    std::optional<GitWriteNotice> shownNotice_;
    std::optional<GitWriteNoticeContent> content_;
    std::optional<QString> error_;
    bool busy_ = false;
    double textScale_ = 1;
    Lifetime lifetime_{QStringLiteral("the git notice")};
};

} // namespace varnel::source_control_app
