#pragma once
// Wraps the screen shown while no workspace is open and offers the one thing the menu bar has then:
// the update check, in the application menu below About. Its child is shown unchanged.

#include <QQuickItem>
#include <functional>
#include <memory>

namespace varnel::shell_app {

inline const QString kCheckForUpdatesId = QStringLiteral("app.checkForUpdates");

class NativeAppMenu : public QQuickItem {
    Q_OBJECT

public:
    using CheckForUpdates = std::function<void(NativeAppMenu&)>;

    explicit NativeAppMenu(QQuickItem* parent = nullptr);
    ~NativeAppMenu() override;

    // The latest callback replaces the earlier one.
    void setCheckForUpdates(CheckForUpdates callback) { checkForUpdates_ = std::move(callback); }
    // Who owns the menu while this view is attached.
    const void* token() const { return token_.get(); }

signals:
    void checkForUpdatesRequested();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void attachOnce();

    CheckForUpdates checkForUpdates_;
    // Allocated per view, so no other owner can be mistaken for this one.
    std::unique_ptr<char> token_;
    bool attached_ = false;
};

} // namespace varnel::shell_app
