#pragma once
// The stand-in's model: what it answers to IDE-AI turns. Agent turns get a small scripted
// conversation that reads a file named between backquotes, appends a line to it and reports the
// change. Workspace-chat turns get a literal edit when the request quotes two strings, A then B, and
// a supplied source holds A exactly once, and a greeting on the turn without project files. The named
// scenarios give the answers a real model gives only rarely (rate limits, broken tool calls, cut-off
// rounds, endless rounds, edit replies the chat must refuse). Nothing here is part of the program.
#include "base/json.h"

#include <QString>
#include <functional>

namespace varnel::fake_service {

// Raised by a script for a turn the service refuses; the stand-in answers it as the service's
// workspace error with this code.
struct FakeModelRefusal {
    int status;
    QString code;
};

using FakeModelScript = std::function<Json(const Json& request)>;

// The default script: agent and workspace-chat turns as described above, anything else one fixed
// reply.
Json fakeModelReply(const Json& request);

// Why the service would refuse an agent request body (a tool result naming no earlier tool call, a
// body over the IDE-AI limits); empty when the body is sound.
QString invalidAgentRequest(const Json& request);

// A script from the scenario table: "rateLimited" (the first `times` turns refused as rate-limited,
// then the default), "malformedInput" (a read_file call whose input is no JSON), "blankId" (a call
// id with a blank), "cutOffWithCalls" (one round cut off inside a write_file call, then the default)
// and "endlessCalls" (a read_file call on every round); for workspace-edit turns, "duplicateOld" (an
// "old" that occurs twice), "thirteenEdits", "longReply" (a reply of 4,001 units), "maxTokens" (the
// default answer cut off), "emptyText", "otherStop" (stop reason "other"), "overLong" (more than
// 64,000 units) and "fenced" (the default answer in a json code fence). An unknown name gives the
// default script.
FakeModelScript fakeModelScenario(const QString& name, int times = 1);

} // namespace varnel::fake_service
