#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in its own folder
# (build-asan, or $LUMAV_SANITIZE_BUILD_DIR) and runs every test with ctest. Clang, because its bounds
# check also covers pointer arithmetic on an array (a pointer made before an array's start), which
# GCC's sanitizers let pass. Any sanitizer report fails the run: each report stops its process, and
# the reports are also written to files, so that one from a process the tests start (or from a test
# that passed anyway) is not missed. Benchmarks are not built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAV_SANITIZE_BUILD_DIR:-$root/build-asan}"
"$root/scripts/deps.sh" sanitize
. "$root/scripts/compiler-cache.sh"
export QT_QPA_PLATFORM=offscreen
# A folder configured with another compiler is configured afresh (CMake keeps the first compiler).
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMAV_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks inside the system's font and graphics libraries are theirs; ours are never suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:report_error_type=1:log_path=$reports/ubsan"

status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900) || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "==== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
exit "$status"
