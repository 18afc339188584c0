#include "varnel/renewed_shell/renewed_account_section_model.h"

namespace varnel::app {

RenewedAccountSectionModel::RenewedAccountSectionModel(RenewedAccountSection section, QObject* parent)
    : QObject(parent), section_(std::move(section))
{
}

void RenewedAccountSectionModel::setSection(RenewedAccountSection section)
{
    const bool same = section.displayName == section_.displayName && section.email == section_.email
        && section.serverLabel == section_.serverLabel && section.roleText == section_.roleText
        && section.roleDescription == section_.roleDescription && section.features == section_.features && section.note == section_.note;
    section_ = std::move(section);
    if (!same)
        emit changed();
}

void RenewedAccountSectionModel::signOut()
{
    // A copy: signing out may replace the section, and with it this function, while it runs.
    const std::function<void()> signOut = section_.signOut;
    if (signOut)
        signOut();
}

} // namespace varnel::app
