#pragma once
// The editor and preview section of the settings: when code changes reach the live preview and the
// preview's two display switches. The controls show what is stored, not the last tap: after every
// write the section reads both values back, also when the write failed.

#include "settings_app/preview/preview_settings_store.h"

#include "base/lifetime.h"

#include <QObject>
#include <functional>
#include <optional>

namespace varnel::settings_app {

class PreviewSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reflectOnSave READ reflectOnSave NOTIFY changed)
    Q_PROPERTY(bool keepLastGood READ keepLastGood NOTIFY changed)
    Q_PROPERTY(bool showAgentFiles READ showAgentFiles NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static inline const QString notSavedText = QStringLiteral("설정을 저장하지 못했어요. 다시 시도해 주세요.");

    // `onChanged` runs after each successful write; it may be empty.
    PreviewSection(PreviewSettingsStore store, std::function<void()> onChanged, QObject* parent = nullptr);

    bool reflectOnSave() const { return timing_ == PreviewReflectTiming::onSave; }
    bool keepLastGood() const { return display_.keepLastGood; }
    bool showAgentFiles() const { return display_.showAgentFiles; }
    bool enabled() const { return !busy_; }
    QString note() const { return QStringLiteral("채팅이나 에이전트가 고친 뒤에도 같은 방식으로 반영돼요."); }
    QString error() const { return error_.value_or(QString()); }

    Q_INVOKABLE void chooseReflectOnSave(bool onSave);
    Q_INVOKABLE void setKeepLastGood(bool value);
    Q_INVOKABLE void setShowAgentFiles(bool value);

signals:
    void changed();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save(std::function<QCoro::Task<void>(const PreviewSettingsStore&)> write);
    void start(std::function<QCoro::Task<void>(const PreviewSettingsStore&)> write);

    PreviewSettingsStore store_;
    std::function<void()> onChanged_;
    PreviewReflectTiming timing_ = PreviewReflectTiming::onSave;
    PreviewDisplayPreferences display_;
    bool busy_ = true;
    std::optional<QString> error_;
    varnel::Lifetime lifetime_{QStringLiteral("the preview section")};
};

} // namespace varnel::settings_app
