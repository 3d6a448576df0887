#!/usr/bin/env bash
# The Debian package of this build passes lintian with no error and no warning, its
# one known false tag noted in packaging/lintian-overrides; informational tags show.
# Built into a private folder, so the build's own package folder stays as it is.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch" -G DEB >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
status=0
lintian -I --fail-on error,warning "$scratch"/*.deb >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
exit $status
