#include "settings_app/page/settings_page.h"

namespace varnel::settings_app {

QString labelOf(SettingsSection section)
{
    switch (section) {
    case SettingsSection::account:
        return QStringLiteral("계정");
    case SettingsSection::notifications:
        return QStringLiteral("알림");
    case SettingsSection::agents:
        return QStringLiteral("에이전트");
    case SettingsSection::preview:
        return QStringLiteral("미리보기");
    case SettingsSection::terminal:
        return QStringLiteral("터미널");
    case SettingsSection::sandbox:
        return QStringLiteral("샌드박스");
    case SettingsSection::trust:
        return QStringLiteral("신뢰");
    case SettingsSection::about:
        return QStringLiteral("정보");
    }
    return {};
}

SettingsPage::SettingsPage(SettingsPageInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), section_(inputs_.initialSection)
{
}

QString SettingsPage::key() const
{
    return QStringLiteral("varnel.settings.") + enumName(inputs_.initialSection);
}

QStringList SettingsPage::sectionLabels() const
{
    QStringList labels;
    for (int index = 0; index < enumCount<SettingsSection>(); ++index)
        labels.append(labelOf(SettingsSection(index)));
    return labels;
}

void SettingsPage::selectSection(int index)
{
    if (index < 0 || index >= enumCount<SettingsSection>() || SettingsSection(index) == section_)
        return;
    section_ = SettingsSection(index);
    emit sectionChanged();
    if (inputs_.onSectionChanged)
        inputs_.onSectionChanged(section_, labelOf(section_));
}

void SettingsPage::close()
{
    if (inputs_.close)
        inputs_.close();
}

void SettingsPage::previewSettingsChanged()
{
    if (inputs_.onPreviewSettingsChanged)
        inputs_.onPreviewSettingsChanged();
}

} // namespace varnel::settings_app
