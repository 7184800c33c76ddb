# shellcheck shell=bash
# Sourced by the start-up benchmarks. run_rounds <script> <args...> runs the bash <script>
# with <args> under Xvfb inside a private network namespace (the editor broadcasts its
# discovery search once its window is up), with settings and runtime folders of its own, and
# keeps what map_timer prints (name, ms to mapped window, ms to first idle, CPU ms) in
# $scratch/times; median_of <awk END block> then prints figures over
# those lines by name: median(mapped[name]), median(idle[name]), median(cpu[name]).
source scripts/private-net.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

run_rounds() {
    local script=$1
    shift
    echo "load average before: $(cat /proc/loadavg)"
    XDG_CONFIG_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
        "${in_private_net[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$script" _ "$@" \
        2>"$scratch/output" | tee "$scratch/times" || {
        tail -n 20 "$scratch/output"
        exit 1
    }
    echo "load average after: $(cat /proc/loadavg)"
}

median_of() {
    awk '
        function median(list,   v, n, i, j, x) {
            n = split(list, v, " ")
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) {
                x = v[j]; v[j] = v[j - 1]; v[j - 1] = x
            }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        { mapped[$1] = mapped[$1] " " $2; idle[$1] = idle[$1] " " $3; cpu[$1] = cpu[$1] " " $4 }
        END { '"$1"' }' "$scratch/times"
}
