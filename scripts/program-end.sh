#!/usr/bin/env bash
# Sourced by the launchers. A program that dies by a signal or ends with a status other than 0 says
# so on standard error with the layer that saw it: a check whose last line is "[  PASSED  ]" and that
# still fails is otherwise impossible to tell apart from a launcher that failed on its own.
report_program_end() {
  local status=$1 who=$2
  ((status == 0)) && return 0
  if ((status > 128 && status < 128 + 65)); then
    local name
    name=$(kill -l "$((status - 128))" 2>/dev/null || echo "?")
    echo "varnel launcher ($who): the program ended by signal $((status - 128)) (SIG$name)" >&2
  else
    echo "varnel launcher ($who): the program ended with status $status" >&2
  fi
}
