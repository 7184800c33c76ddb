# Sourced by the scripts that report CPU time beside wall time.

# User and system CPU time, in clock ticks, of every process this shell has waited for; of
# the (sub)shell with process id $1 if given.
children_ticks() {
    local stat
    read -r -a stat </proc/"${1:-$$}"/stat
    echo "${stat[15]} ${stat[16]}"
}
TICKS=$(getconf CLK_TCK)
# A count of tenths printed as seconds with one decimal.
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
