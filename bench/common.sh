# What bench/run-benchmarks and bench/run-floor share; they source it.
# Each sets $here, $root and $work (a scratch folder).

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# find_programs BUILD_DIR VAR=PATH...: unless every VAR is set already,
# builds each program (PATH inside BUILD_DIR, its last part the target) in
# BUILD_DIR, configuring it first if need be, and exports VAR as its path.
find_programs() {
    local build=$1 pair var missing=
    shift
    for pair in "$@"; do
        var=${pair%%=*}
        [[ -n "${!var:-}" ]] || missing=1
    done
    [[ -z "$missing" ]] && return 0
    [[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    for pair in "$@"; do targets+=("$(basename "${pair#*=}")"); done
    cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
    for pair in "$@"; do export "${pair%%=*}=$build/${pair#*=}"; done
}

# in_private_display SCRIPT ARGS...: runs the script again on a throw-away
# desktop (a private X server with its own session bus) under the window
# manager GLOSSAMER_WM names, openbox by default, so that no other window
# takes part; returns at once when that is where it runs.
in_private_display() {
    [[ -n "${BENCH_DISPLAY_READY:-}" ]] && return 0
    export BENCH_DISPLAY_READY=1
    exec "$root/scripts/virtual-display" "$@"
}

# launch LABEL PROGRAM [ARGS...]: starts the program through benchprobe and
# waits until its window is viewable; sets pid, launcher, window, startup
# (ms) and startup_cpu (ms).
launch() {
    local label=$1 report=$work/report
    shift
    rm -f "$report"
    xdotool mousemove 0 0
    "$BENCHPROBE" launch "$report" "$@" >"$work/program.log" 2>&1 &
    launcher=$!
    for _ in $(seq 800); do
        [[ -f "$report" ]] && break
        kill -0 "$launcher" 2>/dev/null || break
        sleep 0.05
    done
    [[ -f "$report" ]] || { cat "$work/program.log" >&2; fail "$label did not start"; }
    read -r pid window startup startup_cpu <"$report"
}

# stop: ends the program that launch started.
stop() {
    kill "$pid"
    wait "$launcher" || true
    pid=
}

# median FILE LABEL COLUMN: the median of that column over the lines of FILE
# that begin with LABEL.
median() {
    awk -v label="$2" -v col="$3" '$1 == label { print $col }' "$1" | sort -g \
        | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan";
                 else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
