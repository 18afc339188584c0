// The page bridge against a small model that keeps an undo stack of whole edits, as the editor does.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const script = readFileSync(new URL("../../webeditor/page/varnel_monaco_bridge.js", import.meta.url), "utf8");

const fakeScript = readFileSync(new URL("./fake_monaco.js", import.meta.url), "utf8");

const URI = "file:///w/a.txt";

function page(text = "hello\nworld\n") {
  const context = vm.createContext({});
  context.window = context;
  vm.runInContext(fakeScript, context);
  const model = context.fakePage.open("plaintext", text, URI);
  const editor = context.fakePage.editors[0];
  context.fakePage.activate(URI);
  const install = () => vm.runInContext(script, context);
  assert.equal(install(), true);
  const call = (name, ...args) => context.__varnel[name](...args);
  // Values made inside the page's realm compare by their JSON form, as the surface reads them.
  const plain = (v) => JSON.parse(JSON.stringify(v));
  return { model, editor, context, install, call, plain };
}

test("installing again keeps the bridge and the journal; an incomplete bridge is replaced over the same journal", () => {
  for (const missing of [null, "commitText", "transactionStatus", "revealLine", "type", "readSelection"]) {
    const p = page();
    p.call("commitText", URI, "varnel-1", 1, p.model.text, "x");
    const bridge = p.context.__varnel;
    const journal = p.context.__varnelOperations;
    if (missing)
      delete p.context.__varnel[missing];
    assert.equal(p.install(), true);
    assert.equal(p.context.__varnel === bridge, missing === null, String(missing));
    assert.equal(p.context.__varnelOperations, journal);
    assert.equal(p.call("transactionStatus", URI, "varnel-1").status, "applied");
  }
});

test("applyText with an unchanged text answers the snapshot and pushes no undo step", () => {
  const p = page();
  assert.deepEqual(p.plain(p.call("applyText", URI, 1, p.model.text, p.model.text)), { text: "hello\nworld\n", version: 1 });
  assert.equal(p.model.undoStack.length, 0);
});

test("applyText refuses a stale version or text and changes nothing", () => {
  for (const [version, before] of [[2, "hello\nworld\n"], [1, "other"]]) {
    const p = page();
    assert.equal(p.call("applyText", URI, version, before, "new"), null);
    assert.equal(p.model.text, "hello\nworld\n");
  }
});

test("the minimal edit never splits a surrogate pair and is one undo step", () => {
  const cases = [
    ["a\u{1F600}", "a\u{1F601}", [1, 3, "\u{1F601}"]],
    ["abc", "abXc", [2, 2, "X"]],
    ["aaa", "aa", [2, 3, ""]],
    ["\u{1F600}b", "\u{1F601}b", [0, 2, "\u{1F601}"]],
  ];
  for (const [before, after, edit] of cases) {
    const p = page(before);
    const snap = p.call("applyText", URI, 1, before, after);
    assert.equal(snap.text, after);
    assert.deepEqual(p.plain(p.model.edits), [edit], `${before} -> ${after}`);
    p.model.undo();
    assert.equal(p.model.text, before);
  }
});

test("commitText with a known id answers its first record and applies nothing again", () => {
  for (const version of [1, 9]) {
    const p = page();
    const first = p.plain(p.call("commitText", URI, "varnel-1", version, "hello\nworld\n", "hello\n"));
    const edits = p.model.edits.length;
    const again = p.plain(p.call("commitText", URI, "varnel-1", p.model.version, p.model.text, "other"));
    assert.deepEqual(again, first);
    assert.equal(first.status, version === 1 ? "applied" : "rejected");
    assert.equal(p.model.edits.length, edits);
  }
});

test("an id journaled for another model is refused", () => {
  const p = page();
  p.call("commitText", URI, "varnel-1", 1, p.model.text, "x");
  for (const op of ["commitText", "transactionStatus", "rollbackTransaction"])
    assert.throws(() => p.call(op, "file:///w/b.txt", "varnel-1", 1, "x", "y"), /Native operation URI mismatch/);
});

test("rollbackTransaction undoes an applied commit once, and leaves settled records and unknown ids alone", () => {
  const p = page("one");
  p.call("commitText", URI, "varnel-1", 1, "one", "two");
  const rolled = p.plain(p.call("rollbackTransaction", URI, "varnel-1", "two", "one"));
  assert.equal(rolled.status, "rolledBack");
  assert.equal(rolled.version, p.model.version);
  assert.equal(p.model.text, "one");
  assert.equal(p.call("rollbackTransaction", URI, "varnel-9", "two", "one"), null);

  const q = page("one");
  q.call("commitText", URI, "varnel-1", 5, "one", "two");
  q.call("commitText", URI, "varnel-2", 1, "one", "two");
  q.model.typeAt(3, "!");
  assert.equal(q.call("rollbackTransaction", URI, "varnel-2", "two", "one").status, "rollbackConflict");
  assert.equal(q.model.text, "two!");
  for (const [id, status] of [["varnel-1", "rejected"], ["varnel-2", "rollbackConflict"], ["varnel-3", "rolledBack"]]) {
    if (id === "varnel-3") {
      q.call("commitText", URI, id, q.model.version, "two!", "three");
      q.call("rollbackTransaction", URI, id, "three", "two!");
    }
    const before = p.plain(q.call("transactionStatus", URI, id));
    const edits = q.model.edits.length;
    assert.deepEqual(p.plain(q.call("rollbackTransaction", URI, id, "two!", "one")), before);
    assert.equal(before.status, status);
    assert.equal(q.model.edits.length, edits);
  }
});

test("readSelection widens a caret to its line and refuses a selection past 16384 code units", () => {
  const p = page("first\nsecond line\n");
  p.editor.selection = { startLineNumber: 2, startColumn: 3, endLineNumber: 2, endColumn: 3 };
  assert.deepEqual(p.plain(p.call("readSelection", URI)),
                   { text: "second line", version: 1, startLine: 2, startColumn: 1, endLine: 2, endColumn: 12 });
  const big = page("x".repeat(16385));
  for (const [end, fails] of [[16385, false], [16386, true]]) {
    big.editor.selection = { startLineNumber: 1, startColumn: 1, endLineNumber: 1, endColumn: end };
    if (fails)
      assert.throws(() => big.call("readSelection", URI), /Select a smaller code range/);
    else
      assert.equal(big.call("readSelection", URI).text.length, 16384);
  }
});

test("exportHistory walks both stacks, restores the view and hands a history that importHistory rebuilds", () => {
  const empty = page("same");
  assert.deepEqual(empty.plain(empty.call("exportHistory", URI, 300)), { base: "same", steps: [], redo: [], current: "same" });

  const p = page("a");
  p.model.typeAt(1, "b");
  p.model.typeAt(2, "c");
  p.model.typeAt(3, "d");
  p.model.undo();
  p.editor.view = { top: 42 };
  const h = p.plain(p.call("exportHistory", URI, 300));
  assert.deepEqual(h, { base: "a", steps: [[1, 1, "b"], [2, 2, "c"]], redo: [[3, 3, "d"]], current: "abc" });
  assert.equal(p.model.text, "abc");
  assert.deepEqual(p.plain(p.editor.view), { top: 42 });
  assert.deepEqual(p.plain(p.call("exportHistory", URI, 1)).steps, [[2, 2, "c"]]);

  const q = page("abc");
  assert.equal(q.call("importHistory", URI, h), true);
  assert.equal(q.model.text, "abc");
  q.model.redo();
  assert.equal(q.model.text, "abcd");
  q.model.undo(); q.model.undo(); q.model.undo();
  assert.equal(q.model.text, "a");
  assert.equal(q.model.canUndo(), false);
});

test("importHistory of another current text answers false and leaves the model untouched", () => {
  const p = page("mine");
  p.model.typeAt(4, "!");
  assert.equal(p.call("importHistory", URI, { base: "x", steps: [], redo: [], current: "theirs" }), false);
  assert.equal(p.model.text, "mine!");
  assert.equal(p.model.undoStack.length, 1);
  assert.equal(p.model.version, 2);
});

test("revealLine scrolls every editor of the model at once and answers false without a model", () => {
  const p = page();
  assert.equal(p.call("revealLine", URI, 2), true);
  assert.deepEqual(p.plain(p.editor.revealed), [[2, 1]]);
  assert.equal(p.call("revealLine", "file:///w/none", 2), false);
});
