#pragma once
// A temporary workspace folder for one test, removed afterwards, with small helpers to lay out files.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::testing {

class TempWorkspace {
public:
    TempWorkspace();
    const QString& root() const { return root_; }
    // Absolute path of a workspace-relative path.
    QString path(const QString& relative) const;
    // Writes a file (creating parents) and returns its absolute path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString root_;
};

// A fixture that gives each test a fresh workspace.
class WorkspaceTest : public ::testing::Test {
protected:
    TempWorkspace workspace;
};

} // namespace varnel::testing
