/*
 * Drives Apple's command-line tools through an injected runner and turns their exit codes and
 * output into success or an exception. A package passes its signature, assessment and ticket
 * checks before it is expanded and searched for identifiers. A disk image is optionally assessed,
 * attached, handed to an action and detached, and the mount point parsed from the attach output is
 * what the copy and detach steps work with. Between calls the object keeps only the runner and the
 * temporary-folder factory.
 */
#include "desktop_updater/macos/macos_distribution_verifier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

namespace varnel::desktop_updater {

QString MacOSDistributionVerifier::defaultCreateTempDirectory()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/desktop_updater_pkg_expand_XXXXXX"));
    if (!dir.isValid())
        throw varnel::FileSystemError(QStringLiteral("Cannot create a temporary directory"), QDir::tempPath());
    // Without this the folder would be deleted when dir goes out of scope, before the caller gets
    // its path. Removing it is the caller's job, which verifyPkgInstaller does.
    dir.setAutoRemove(false);
    return dir.path();
}

MacOSDistributionVerifier::MacOSDistributionVerifier(ProcessRunner runner, std::function<QString()> createTempDirectory)
    : runner_(std::move(runner)), createTempDirectory_(std::move(createTempDirectory))
{
}

QCoro::Task<ProcessRunResult> MacOSDistributionVerifier::runChecked(QString executable, QStringList arguments) const
{
    ProcessRunResult result;
    result = co_await runner_(executable, arguments);
    if (result.exitCode != 0)
        throw UpdateProcessError(executable, arguments, result.standardOutput + result.standardError);
    co_return result;
}

QCoro::Task<void> MacOSDistributionVerifier::verifyPkgInstaller(QStringList expectedPackageIds, QString package) const
{
    // The gates run in this order and the first failure ends the check, before a temporary folder
    // exists that would need removing.
    const QList<std::pair<QString, QStringList>> gates{
        {QStringLiteral("/usr/sbin/pkgutil"), {QStringLiteral("--check-signature"), package}},
        {QStringLiteral("/usr/sbin/spctl"), {QStringLiteral("--assess"), QStringLiteral("--type"), QStringLiteral("install"), QStringLiteral("--verbose=2"), package}},
        {QStringLiteral("/usr/bin/xcrun"), {QStringLiteral("stapler"), QStringLiteral("validate"), package}},
    };
    for (const auto& [executable, arguments] : gates)
        co_await runChecked(executable, arguments);
    const QString temp = createTempDirectory_();
    // pkgutil creates the folder it expands into, so it is given a new name inside the temporary
    // folder, not the existing folder itself.
    const QString expanded = temp + QStringLiteral("/expanded");
    std::exception_ptr failure;
    try {
        const QString executable = QStringLiteral("/usr/sbin/pkgutil");
        const QStringList arguments{QStringLiteral("--expand-full"), package, expanded};
        co_await runChecked(executable, arguments);
        const QSet<QString> ids = collectPackageIds(expanded);
        // Each expected identifier must be present; further identifiers in the package are
        // accepted.
        for (const QString& id : expectedPackageIds) {
            if (!ids.contains(id))
                throw varnel::StateError(QStringLiteral("Expanded PKG metadata did not contain expected package identifier %1.").arg(id));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after success and failure alike. The error code overload keeps a failed removal from
    // replacing the result of the check.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(temp).toStdString()), ignored);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> MacOSDistributionVerifier::withMountedVerifiedDmg(QString image, std::function<QCoro::Task<void>(MountedDmg)> action,
                                                                    bool verifyPrimarySignature) const
{
    MountedDmg mounted;
    mounted = co_await mountVerifiedDmg(image, verifyPrimarySignature);
    // C++ does not allow co_await in a catch handler, so the action's exception is held until the
    // detach has been awaited. The mount point is usable only while the action runs, so whatever
    // is needed from the image must be copied out by then.
    std::exception_ptr failure;
    try {
        co_await action(mounted);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await detachDmg(mounted);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<MountedDmg> MacOSDistributionVerifier::mountVerifiedDmg(QString image, bool verifyPrimarySignature) const
{
    // Assessing comes before attaching, so when it is asked for, an image that fails it is not
    // mounted.
    if (verifyPrimarySignature)
        co_await verifyDmgPrimarySignature(image);
    MountedDmg mounted;
    mounted = co_await mountDmgReadOnly(image);
    co_return mounted;
}

QCoro::Task<void> MacOSDistributionVerifier::verifyDmgPrimarySignature(QString image) const
{
    const QString executable = QStringLiteral("/usr/sbin/spctl");
    const QStringList arguments{QStringLiteral("--assess"), QStringLiteral("--type"), QStringLiteral("open"), QStringLiteral("--context"),
                                QStringLiteral("context:primary-signature"), QStringLiteral("--verbose=2"), image};
    co_await runChecked(executable, arguments);
}

QCoro::Task<MountedDmg> MacOSDistributionVerifier::mountDmgReadOnly(QString image) const
{
    const QString executable = QStringLiteral("/usr/bin/hdiutil");
    const QStringList arguments{QStringLiteral("attach"), QStringLiteral("-readonly"), QStringLiteral("-nobrowse"), image};
    ProcessRunResult result;
    result = co_await runChecked(executable, arguments);
    co_return MountedDmg{parseMountPoint(result.standardOutput)};
}

QCoro::Task<void> MacOSDistributionVerifier::detachDmg(MountedDmg mounted) const
{
    const QString executable = QStringLiteral("/usr/bin/hdiutil");
    const QStringList arguments{QStringLiteral("detach"), mounted.mountPoint};
    co_await runChecked(executable, arguments);
}

QCoro::Task<QString> MacOSDistributionVerifier::copyAppFromMountedDmg(QString appBundleName, QString stagingDirectory, MountedDmg mounted) const
{
    const QString destination = stagingDirectory + u'/' + appBundleName;
    const QString executable = QStringLiteral("/usr/bin/ditto");
    // ditto copies the contents of a source folder into the destination, so the bundle name has to
    // be part of the destination path.
    const QStringList arguments{mounted.mountPoint + u'/' + appBundleName, destination};
    co_await runChecked(executable, arguments);
    co_return destination;
}

QString MacOSDistributionVerifier::parseMountPoint(const QString& output)
{
    static const QRegularExpression volume(QStringLiteral("(/Volumes/.+)$"));
    const QStringList lines = output.split(u'\n');
    // Searches from the last line up, so the lowest mount point wins. For "/dev/disk4s1",
    // "Apple_HFS" and "/Volumes/My App" separated by tabs, the last field is returned with its
    // inner space. A line whose last field is no volume path falls through to the pattern, which
    // takes everything from "/Volumes/" to the line's end.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        QString line = *it;
        // Trailing tabs and carriage returns go first; otherwise a line ending in a tab would give
        // an empty last field.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() >= 2) {
            const QString candidate = fields.last().trimmed();
            if (candidate.startsWith(QStringLiteral("/Volumes/")))
                return candidate;
        }
        const auto match = volume.match(line);
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    throw varnel::StateError(QStringLiteral("hdiutil attach output did not contain a mount point."));
}

QSet<QString> MacOSDistributionVerifier::collectPackageIds(const QString& expanded)
{
    QSet<QString> ids;
    // No folder gives an empty set, which verifyPkgInstaller reports as a missing identifier if it
    // expects one.
    if (!QFileInfo(expanded).isDir())
        return ids;
    QDirIterator it(expanded, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        // An expanded package can hold nested component packages, so these two names are looked
        // for at every depth and the set merges repeated identifiers.
        if (name != u"PackageInfo" && name != u"Distribution")
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList values = name == u"PackageInfo" ? collectTagAttributeValues(text, QStringLiteral("pkg-info"), QStringLiteral("identifier"))
                                                          : collectTagAttributeValues(text, QStringLiteral("pkg-ref"), QStringLiteral("id"));
        for (const QString& value : values)
            ids.insert(value);
    }
    return ids;
}

QStringList MacOSDistributionVerifier::collectTagAttributeValues(const QString& text, const QString& tag, const QString& attribute)
{
    // For tag pkg-ref and attribute id, the text <pkg-ref id="com.example.app" version="1"> yields
    // com.example.app. Excluding ">" keeps a match inside one tag, though it may span lines, and
    // the word boundaries stop pkg-ref from matching pkg-reference. Only non-empty values in
    // double quotes are found.
    const QRegularExpression pattern(u'<' + QRegularExpression::escape(tag) + QStringLiteral("\\b[^>]*\\b") + QRegularExpression::escape(attribute)
                                     + QStringLiteral("=\"([^\"]+)\""));
    QStringList out;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext())
        out.append(matches.next().captured(1));
    return out;
}

} // namespace varnel::desktop_updater
