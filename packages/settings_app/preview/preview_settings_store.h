#pragma once
// The preview section's settings that the workbench and the terminals read. The section does not
// store them yet: reads answer what the store was given (the defaults unless a caller set others).

#include <QCoroTask>
#include <QString>
#include <iosfwd>

namespace varnel::settings_app {

struct PreviewDisplayPreferences {
    bool keepLastGood = true;
    bool showAgentFiles = true;

    bool operator==(const PreviewDisplayPreferences&) const = default;
    QString toString() const;
};

void PrintTo(const PreviewDisplayPreferences& preferences, std::ostream* out);

class PreviewSettingsStore {
public:
    PreviewSettingsStore() = default;
    PreviewSettingsStore(PreviewDisplayPreferences display, bool reflectOnSave)
        : display_(display), reflectOnSave_(reflectOnSave)
    {
    }

    // Both flags true when they cannot be read.
    QCoro::Task<PreviewDisplayPreferences> displayPreferences() const { co_return display_; }
    // Whether a running preview takes a save at once.
    QCoro::Task<bool> reflectOnSave() const { co_return reflectOnSave_; }

    void setDisplayPreferences(PreviewDisplayPreferences display) { display_ = display; }

private:
    PreviewDisplayPreferences display_;
    bool reflectOnSave_ = true;
};

} // namespace varnel::settings_app
