#pragma once
// The licences of the open-source software the program contains, as the build wrote them into the
// settings module's resources: entries of package names and paragraphs of text.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace varnel::settings_app {

struct LicenceEntry {
    QStringList packages;
    QStringList paragraphs;

    bool operator==(const LicenceEntry&) const = default;
};

// Everything a source yields, collected; it raises when it cannot be read.
using LicenceSource = std::function<QCoro::Task<QList<LicenceEntry>>()>;

// A JSON array of {packages, paragraphs}; a FormatError for anything else.
QList<LicenceEntry> parseLicenceRegistry(const QByteArray& json);
// The build's resource.
QString licenceRegistryPath();
// Reads `path` (default the build's resource) on every call.
LicenceSource licenceRegistrySource(QString path = licenceRegistryPath());

} // namespace varnel::settings_app
