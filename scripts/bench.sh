#!/usr/bin/env bash
# Builds a Release tree of its own (build/bench, beside the test build), runs every benchmark and
# prints one table: measure, ours, peer, ratio, goal and method, with the machine's load average
# before and after. CI does not run it.
#
#   bash scripts/bench.sh            BENCH_RUNS=9 (paired runs, at least 5)   BENCH_JOBS=4 (build)
#                                    BENCH_ONLY=knowledge (only the rows whose measure holds this text)
#
# A benchmark prints its rows on standard output as tab-separated lines
#   row<TAB>measure<TAB>ours<TAB>peer<TAB>ratio<TAB>goal<TAB>method
# and anything else it prints is left out of the table. To add one, add a line to `benchmarks`. The
# knowledge and search benchmarks end with 1 when a figure misses its goal, which still gives their rows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
runs=${BENCH_RUNS:-5}
((runs >= 5)) || runs=5
jobs=${BENCH_JOBS:-$(nproc)}
only=${BENCH_ONLY:-}

# The median of the numbers given one a line.
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# Start to first frame and idle memory of the program, on a virtual display. Qt's own render-loop
# log marks the first frame; the program needs no switch of its own for it.
first_frame() {
  local program="$dir/host/varnel" log starts=() cpu=() rss=() anon=() file=() engine=0 i begin now ticks
  log=$(mktemp)
  for ((i = 0; i < runs; i++)); do
    begin=$(date +%s%N)
    QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" QSG_RENDER_LOOP=basic "$program" 2>"$log" &
    local pid=$!
    until grep -q "frame rendered" "$log"; do
      kill -0 "$pid" 2>/dev/null || { echo "the program ended before its first frame" >&2; cat "$log" >&2; return 1; }
      sleep 0.002
    done
    now=$(date +%s%N)
    # The process's own CPU time (user and system) until then: on a loaded machine the wall time
    # also counts the time it waited for a processor, this does not.
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    starts+=($(((now - begin) / 1000000)))
    cpu+=($((ticks * 1000 / $(getconf CLK_TCK))))
    sleep 2
    rss+=($(awk '/^VmRSS/ {print $2}' "/proc/$pid/status"))
    # The split tells the heap and the engine's own memory from mapped libraries and fonts.
    anon+=($(awk '/^RssAnon/ {print $2}' "/proc/$pid/status"))
    file+=($(awk '/^RssFile/ {print $2}' "/proc/$pid/status"))
    # The web engine is loaded with the first web view; the sign-in screen shows none.
    if grep -q libQt6WebEngineCore "/proc/$pid/maps"; then engine=$((engine + 1)); fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$log"
  local median_start median_rss
  median_start=$(printf '%s\n' "${starts[@]}" | median)
  median_rss=$(printf '%s\n' "${rss[@]}" | median)
  mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
  printf 'row\tstart to first frame\t%s ms\t–\t–\t≤ 1000 ms\tfrom start of the process to the render loop'"'"'s first frame log line, on Xvfb with Mesa'"'"'s software renderer, median of %s starts (CPU time of the process by then %s ms)\n' \
    "$median_start" "$runs" "$(printf '%s\n' "${cpu[@]}" | median)"
  printf 'row\tidle RSS after the first frame\t%s MiB\t–\t–\t≤ 200 MiB\tVmRSS 2 s after the first frame, median of %s starts (anonymous %s MiB, mapped files %s MiB; web engine loaded in %s of them)\n' \
    "$(mib "$median_rss")" "$runs" "$(mib "$(printf '%s\n' "${anon[@]}" | median)")" "$(mib "$(printf '%s\n' "${file[@]}" | median)")" "$engine"
}

if [[ "${1:-}" == --first-frame ]]; then
  first_frame
  exit
fi

# measure (shown while the benchmark does not exist) | build target | command, run from the build folder
benchmarks=(
  "text search against rg -j1|varnel_search_bench|packages/workspace/bench/varnel_search_bench --runs $runs"
  "gated writes against durable plain writes|varnel_gate_bench|packages/workspace/bench/varnel_gate_bench --runs $runs"
  "native recursive watch start against find over 20,000 folders|varnel_watch_bench|packages/workspace/bench/varnel_watch_bench --runs $runs || [[ \$? == 1 ]]"
  "terminal throughput, in process and through a PTY against cat through a plain PTY|varnel_terminal_bench|packages/terminal/bench/varnel_terminal_bench 16 $runs"
  "preview output parsers: 50 MB of run output against splitting it at line feeds|varnel_runner_parsers_bench|packages/runner/bench/varnel_runner_parsers_bench --runs $runs || [[ \$? == 1 ]]"
  "knowledge graph load at 50 % and 100 %|varnel_knowledge_load_bench|packages/knowledge_graph/bench/varnel_knowledge_load_bench || [[ \$? == 1 ]]"
  "knowledge search on the benchmark corpus|varnel_knowledge_search_bench|packages/knowledge_graph/bench/varnel_knowledge_search_bench || [[ \$? == 1 ]]"
  "knowledge rescan of 10,000 entries against find -type f|varnel_knowledge_rescan_bench|packages/renewal_app/bench/varnel_knowledge_rescan_bench --runs $runs || [[ \$? == 1 ]]"
  "redaction: block on 1 MB of hostile text against its first half|varnel_redaction_bench|packages/project_builder/bench/varnel_redaction_bench --runs $runs || [[ \$? == 1 ]]"
  "inspector: selection from a summary tree of 20,000 widgets against parsing its JSON|varnel_selection_bench|packages/preview_inspector/bench/varnel_selection_bench --runs $runs || [[ \$? == 1 ]]"
  "workspace chat: preparing a proposal in 20,000 listed files against git's listing|varnel_proposal_bench|packages/project_builder/bench/varnel_proposal_bench --runs $runs || [[ \$? == 1 ]]"
  "workspace chat: one composer keystroke on a long session against writing its row once|varnel_chat_draft_bench|packages/project_builder_app/bench/varnel_chat_draft_bench --runs $runs || [[ \$? == 1 ]]"
  "editor: open, edit and hash a 10 MB document|varnel_editor_bench|packages/editor/bench/varnel_editor_bench --runs $runs"
  "editor: code view first frame, keystroke and jump in a 10 MB file|varnel_code_view_bench|QT_QPA_PLATFORM=offscreen packages/editor/bench/varnel_code_view_bench --runs $runs"
  "editor: editor view open to first frame, mirrored keystroke and settling of a 10 MB file|varnel_editor_view_bench|QT_QPA_PLATFORM=offscreen packages/editor/bench/varnel_editor_view_bench --runs $runs"
  "source view: opening a 40,000-line Dart file against the editor's code view|varnel_source_view_bench|QT_QPA_PLATFORM=offscreen packages/customer_app/bench/varnel_source_view_bench --runs $runs || [[ \$? == 1 ]]"
  "members page: first frame over 1,000 members and 200 invitations, re-render after a write|varnel_members_page_bench|QT_QPA_PLATFORM=offscreen packages/customer_app/bench/varnel_members_page_bench --runs $runs || [[ \$? == 1 ]]"
  "search: find by name over 200,000 paths and 100,000 streamed result rows|varnel_search_views_bench|packages/search_app/bench/varnel_search_views_bench --runs $runs || [[ \$? == 1 ]]"
  "logs page: one more search character over 2,000 events|varnel_log_search_bench|QT_QPA_PLATFORM=offscreen packages/projects_app/bench/varnel_log_search_bench --runs $runs || [[ \$? == 1 ]]"
  "fold frame geometry|varnel_fold_frame_bench|packages/vexa_core/bench/varnel_fold_frame_bench --runs $runs"
  "kit: 1,000 delegates, creation and re-theme|varnel_kit_delegates_bench|QT_QPA_PLATFORM=offscreen packages/vexa_kit/bench/varnel_kit_delegates_bench --runs $runs"
  "kit: backdrop passes|varnel_kit_backdrop_bench|xvfb-run -a -s '-screen 0 1920x1200x24' packages/vexa_kit/bench/varnel_kit_backdrop_bench --runs $runs"
  "start to first frame and idle RSS of the program|varnel|xvfb-run -a -s '-screen 0 1920x1200x24' bash '$root/scripts/bench.sh' --first-frame"
  "idle CPU of the program after opening a folder|varnel|cmake --build . --target varnel-fake-service >/dev/null && bash '$root/scripts/idle-cpu.sh' host/varnel fake_service/varnel-fake-service"
)
if [[ -n "$only" ]]; then
  chosen=()
  for entry in "${benchmarks[@]}"; do
    [[ "${entry%%|*}" != *"$only"* ]] || chosen+=("$entry")
  done
  benchmarks=("${chosen[@]}")
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_BUILD_TESTS=ON >/dev/null
known=$(cmake --build "$dir" --target help 2>/dev/null)
has_target() { [[ -n "$1" ]] && grep -q "^$1: " <<<"$known"; }

targets=()
for entry in "${benchmarks[@]}"; do
  IFS='|' read -r _ target _ <<<"$entry"
  if has_target "$target"; then targets+=("$target"); fi
done
((${#targets[@]} == 0)) || cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
table=$(mktemp)
trap 'rm -f "$table"' EXIT
printf 'measure\tours\tpeer\tratio\tgoal\tmethod\n' >"$table"
for entry in "${benchmarks[@]}"; do
  IFS='|' read -r measure target command <<<"$entry"
  if ! has_target "$target"; then
    printf '%s\t–\t–\t–\t–\tno benchmark target yet\n' "$measure" >>"$table"
    continue
  fi
  echo "running: $measure" >&2
  if ! output=$(cd "$dir" && eval "$command"); then
    printf '%s\t–\t–\t–\t–\tthe benchmark failed (see above)\n' "$measure" >>"$table"
    continue
  fi
  grep "^row"$'\t' <<<"$output" | cut -f2- >>"$table" || true
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo
# Columns padded by characters, not bytes ("–" and "≤" take three bytes each).
awk -F '\t' '
  function width(text, copy) { copy = text; return length(text) - gsub(/[\200-\277]/, "", copy) }
  { rows[NR] = $0; for (i = 1; i <= NF; i++) if (width($i) > widths[i]) widths[i] = width($i) }
  END {
    for (r = 1; r <= NR; r++) {
      n = split(rows[r], cells, "\t"); line = ""
      for (i = 1; i < n; i++) { line = line cells[i]; for (k = width(cells[i]); k < widths[i] + 2; k++) line = line " " }
      print line cells[n]
    }
  }' "$table"
echo
echo "load average (1, 5, 15 min): $load_before before, $load_after after, on $(nproc) processors"
