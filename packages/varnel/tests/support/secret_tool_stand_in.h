#pragma once
// A stand-in `secret-tool` for the tests of the program's own vault, put first on PATH so that no test
// reaches the user's real keychain. It keeps one item in a file and logs each call's arguments.

#include "toolchain/testing/stand_in.h"
#include "varnel/tests/support/scoped_environment.h"

#include <QFile>
#include <QStringList>

namespace varnel::app::testing {

class SecretToolStandIn {
public:
    // Writes the tool into `folder`/bin and puts that first on PATH for as long as this object lives.
    explicit SecretToolStandIn(const QString& folder) : folder_(folder)
    {
        toolchain::testing::writeStandIn(folder + QStringLiteral("/bin/secret-tool"), R"sh(
here=$(dirname "$0")/..
echo "$*" >> "$here/calls"
case "$1" in
  store) cat > "$here/item" ;;
  lookup) [ -f "$here/item" ] || exit 1; cat "$here/item" ;;
  clear) rm -f "$here/item" ;;
esac
)sh");
        environment_.set("PATH", (folder + QStringLiteral("/bin:/usr/bin:/bin")).toUtf8());
        environment_.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    }

    // The arguments of each call so far, one line a call.
    QStringList calls() const
    {
        QFile file(folder_ + QStringLiteral("/calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString folder_;
    ScopedEnvironment environment_;
};

} // namespace varnel::app::testing
