#!/usr/bin/env bash
# Builds Pemrod and runs every test: unit and end-to-end tests, the
# end-to-end tests again on other terminal types, then the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh libgtest-dev tmux strace clang-format groff-base man-db dpkg-dev lintian

# Every C++ file stays as the project's .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
# No room includes a higher one (doc/HACKING.md names them).
bash scripts/check_layers.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEMROD_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The same end-to-end scripts on other terminal types: one renderer draws
# them all, and each must show what tmux-256color shows. The Linux console
# has no alternate screen and no bracketed paste; the scripts check what
# depends on those only where the terminal has them.
for term in xterm-256color xterm screen rxvt linux; do
    echo "End-to-end tests on TERM=$term"
    E2E_TERM=$term ctest --test-dir build --output-on-failure -j "$jobs" -L e2e -E 'install|command_line'
done

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPEMROD_SANITIZE=ON -DPEMROD_TESTS=ON >/dev/null
cmake --build build-sanitize -j "$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit
echo "All tests passed."
