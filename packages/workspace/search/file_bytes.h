#pragma once
// Reads whole files of one folder tree into a buffer the caller keeps from file to file, so that a
// search of many files reads each straight into place instead of growing and copying a new array
// every time. Files of one folder are opened relative to it, so the folder's path is looked up
// once for all of them rather than once per file.

#include <QByteArray>
#include <QString>

namespace varnel::workspace {

class TreeFileReader {
public:
    explicit TreeFileReader(const QString& root);
    ~TreeFileReader();
    TreeFileReader(const TreeFileReader&) = delete;
    TreeFileReader& operator=(const TreeFileReader&) = delete;

    // `relative` is joined to the root as a path would be. False when the file cannot be opened or
    // read (a folder, a dangling link, no permission); the buffer then holds nothing useful.
    bool read(const QString& relative, QByteArray& buffer);

private:
    QByteArray root_;
    QByteArray folder_;
    int folderFd_ = -1;
    bool folderKnown_ = false;
};

} // namespace varnel::workspace
