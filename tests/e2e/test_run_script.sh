# scripts/run.sh: a line for each step and then the editor; a step's own
# output only when it fails, and then no editor. Run on a copy of the
# script in a small tree whose build only puts a stand-in editor in place.
source "$(dirname "$0")/lib.sh"
sources=$(realpath "$(dirname "$0")/../..")
cd "$E2E_DIR" || exit 1

mkdir -p tree/scripts tree/demo
cp "$sources/scripts/run.sh" tree/scripts/
printf 'ABC' >tree/demo/DEMO.BIN
cat >tree/scripts/install-deps.sh <<'DEPS'
echo "Installing: many packages"
for n in $(seq 40); do echo "unpacking package $n"; done
DEPS
cat >tree/editor.sh <<'EDITOR'
#!/bin/sh
echo "EDITOR ON $*"
EDITOR
cat >tree/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(stand_in NONE)
foreach(n RANGE 30)
  message(STATUS "configure line ${n}")
endforeach()
add_custom_target(pemrod ALL COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/editor.sh pemrod
  COMMAND ${CMAKE_COMMAND} -E echo "build line")
CMAKE
chmod +x tree/editor.sh

bash tree/scripts/run.sh GAME.SAV >out.txt 2>err.txt
expect_eq "$?" 0 "status of a run that builds"
expect_eq "$(cat out.txt)" "EDITOR ON GAME.SAV" "the editor's output"
expect_eq "$(wc -l <err.txt)" 3 "lines on stderr: $(cat err.txt)"
grep -q "line\|unpacking" err.txt && fail "a step's output on stderr: $(cat err.txt)"

# Without FILE, the editor runs on a copy of the demo file.
bash tree/scripts/run.sh >out.txt 2>err.txt
expect_eq "$(cat out.txt)" "EDITOR ON DEMO.BIN" "the editor's output without FILE"
expect_eq "$(wc -l <err.txt)" 3 "lines on stderr without FILE: $(cat err.txt)"

# A step that fails shows its output and ends the script.
echo 'message(FATAL_ERROR "BROKEN-STEP")' >>tree/CMakeLists.txt
rm -rf tree/build
bash tree/scripts/run.sh GAME.SAV >out.txt 2>err.txt
status=$?
[ "$status" -ne 0 ] || fail "a failed step left the status 0"
grep -q "BROKEN-STEP" err.txt || fail "the failed step's output is missing: $(cat err.txt)"
grep -q "configure line 3" err.txt || fail "the failed step's log is not whole: $(cat err.txt)"
[ -s out.txt ] && fail "the editor ran after a failed step: $(cat out.txt)"
e2e_pass
