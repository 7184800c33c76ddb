# shellcheck shell=bash
# Sourced by the scripts that run the suite's programs or tests in a private network
# namespace (unshare -n, as root), so no datagram leaves the machine. A new namespace has
# loopback down and routes nothing: loopback carries the 127.0.0.1 listeners once up, and
# the navigation and YF editors search from an unbound socket to the limited broadcast
# 255.255.255.255, which goes to loopback only by the route below.
#   "${in_private_net[@]}" <command> [argument...]
# runs the command in a namespace of its own so readied; the command replaces the namespace's
# shell, so `exec "${in_private_net[@]}" ...` leaves it in the caller's place.
# shellcheck disable=SC2034 # read by the scripts that source this file
in_private_net=(unshare -n bash -c 'ip link set lo up &&
    ip route add 255.255.255.255 dev lo src 127.0.0.1 && exec "$@"' private-net)
