#!/usr/bin/env bash
# tools/deps.sh PACKAGE ...: installs those of the Debian packages that are missing (through
# sudo when not root); says so when all are there.
set -euo pipefail

missing=()
for package in "$@"; do
    # Node and npm from another source than Debian's serve as well.
    case "$package" in
        nodejs) command -v node >/dev/null && continue ;;
        npm) command -v npm >/dev/null && continue ;;
    esac
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "==> all packages are installed"
    exit 0
fi
echo "==> installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
