#!/usr/bin/env bash
# tools/node_packages.sh: the browser tests' npm packages, installed into node_modules/ from the
# lock file whenever it changed (a copy of the lock file is the stamp). A package already in
# npm's cache is taken from there without asking the registry again: the lock file names each
# one's exact version and checksum. Never a browser download: the tests drive Debian's chromium.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
stamp=node_modules/.lumenfold-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
    exit 0
fi
echo "==> installing the browser tests' node packages (npm ci)"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
