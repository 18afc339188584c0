#pragma once
// What the web engine's own library gives the web editor. The engine's libraries are large and most
// sessions never open a web view, so the editor's engine calls live in a library of their own
// (libvarnel-web-engine.so), loaded when a web view is first needed; the program itself links no
// part of the engine. Both sides build from this header, and the version names its layout.

#include <QString>
#include <QUrl>

class QObject;

namespace varnel::editor {

struct VarnelWebEngineCalls {
    static constexpr int kVersion = 1;
    int version;
    // Registers a secure, local, CORS-enabled scheme of host syntax; false once the engine has started
    // without it, when it is too late.
    bool (*registerScheme)(const char* name);
    // An off-the-record profile, owned by `parent`, that serves `scheme` for `host` with the file
    // `fileFor` names (a failed request when it names none) and blocks every request for another
    // scheme or host, telling `refused` of each.
    QObject* (*makeProfile)(QObject* parent, const char* scheme, const char* host, QString (*fileFor)(const QUrl&),
                            void (*refused)(const QUrl&));
};

} // namespace varnel::editor

// The library's one entry.
extern "C" const varnel::editor::VarnelWebEngineCalls* varnel_web_engine_calls();
