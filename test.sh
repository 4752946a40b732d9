#!/usr/bin/env bash
# Builds Quillmere with the sanitizers and warnings as errors, and runs every test.
# Then builds the fuzz targets with clang and replays their corpora. Prints how long the builds, the
# tests and the replays took and how often the compiler cache hit.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
qm_install_packages "${QM_PACKAGES[@]}" "${QM_TEST_PACKAGES[@]}"
qm_check_test_tools

ccache_count() { # the compiler cache's hits or misses so far (0 without ccache)
  command -v ccache >/dev/null 2>&1 || { echo 0; return; }
  ccache --print-stats 2>/dev/null | awk -v k="$1" '$1 == k { print $2 }' | head -1
}
hits0=$(ccache_count direct_cache_hit); misses0=$(ccache_count cache_miss)
start=$(date +%s)

build=build/debug
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$build" -j "$(nproc)"
built=$(date +%s)
hits=$(( $(ccache_count direct_cache_hit) - ${hits0:-0} ))
misses=$(( $(ccache_count cache_miss) - ${misses0:-0} ))

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
(cd "$build" && ctest -j "$(nproc)" --output-on-failure --timeout 300) || status=$?
done_at=$(date +%s)

# The fuzz targets, built by clang, without the precompiled headers that would hide a missing
# include; after the tests, which keep every processor busy until they end. Each target replays the
# inputs kept in its folder of fuzz/corpus/.
fuzz=build/fuzz
hits0=$(ccache_count direct_cache_hit); misses0=$(ccache_count cache_miss)
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON \
  -DQM_WERROR=ON -DQM_TESTS=OFF -DQM_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
fuzz_status=0
cmake --build "$fuzz" -j "$(nproc)" --target fuzz_targets || fuzz_status=$?
fuzz_built=$(date +%s)
hits=$(( hits + $(ccache_count direct_cache_hit) - ${hits0:-0} ))
misses=$(( misses + $(ccache_count cache_miss) - ${misses0:-0} ))
if [ "$fuzz_status" -eq 0 ]; then
  (cd "$fuzz" && ctest -j "$(nproc)" --output-on-failure --timeout 300) || fuzz_status=$?
fi
if [ "$fuzz_status" -ne 0 ]; then status=$fuzz_status; fi
fuzz_done=$(date +%s)

compiles=$(( hits + misses ))
rate=0
[ "$compiles" -gt 0 ] && rate=$(( 100 * hits / compiles ))
echo "Build: $(( built - start )) s; tests: $(( done_at - built )) s; fuzz targets (clang): build" \
  "$(( fuzz_built - done_at )) s, replay $(( fuzz_done - fuzz_built )) s; compiler cache: ${hits} of ${compiles}" \
  "compiles hit (${rate} %)"
exit "$status"
