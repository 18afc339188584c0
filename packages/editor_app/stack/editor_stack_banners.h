#pragma once
// The texts of the banners and badges an editor stack page shows for its active tab, kept apart from
// the page so the rules are read without a window.

#include "editor_app/tabs/editor_tab_data.h"

#include <QString>
#include <optional>

namespace varnel::editor_app {

struct EditorBannerText {
    QString title;
    QString message;
    bool operator==(const EditorBannerText&) const = default;
};

// For a file tab changed on disk, else none.
std::optional<EditorBannerText> externalChangeBannerOf(const EditorTabData& tab);
// Reading the disk again is offered only while the file is still there.
bool offersReloadFromDisk(const EditorTabData& tab);
// Trimmed and lower-cased, one of the texts the platforms and our writer give for a refused write.
bool isPermissionFailure(const QString& message);
// For a file tab whose last save failed, else none.
std::optional<EditorBannerText> saveFailureBannerOf(const EditorTabData& tab);

// What the external-change badge says, or none when there is no badge; tool tabs carry no badges.
std::optional<QString> externalChangeBadgeOf(const EditorTabData& tab);
bool showsDirtyBadge(const EditorTabData& tab);

} // namespace varnel::editor_app
