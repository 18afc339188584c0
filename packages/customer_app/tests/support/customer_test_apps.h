#pragma once
// Customer apps as the hosted service lists them, for tests that seed the stand-in with their own.

#include "base/json.h"

#include <QList>
#include <QString>

namespace varnel::customer_app::testing {

// An app with one revision per label, "<id>-rev-1" first, the last one current, without a preview
// or a link: with the default label, the untouched base app.
inline Json customerTestApp(const char* id, const char* name, const QList<const char*>& labels = {"기본 앱"})
{
    Json revisions = Json::array();
    for (qsizetype i = 0; i < labels.size(); ++i)
        revisions.push_back(Json{{"id", toStd(QStringLiteral("%1-rev-%2").arg(QLatin1String(id)).arg(i + 1))},
                                 {"label", labels[i]},
                                 {"createdAt", "2026-01-05T03:00:00.000Z"}});
    return Json{{"id", id},
                {"name", name},
                {"revisions", revisions},
                {"currentRevisionId", revisions.back()["id"]},
                {"previewUrl", nullptr},
                {"shareUrl", nullptr},
                {"shareExpiresAt", nullptr}};
}

} // namespace varnel::customer_app::testing
