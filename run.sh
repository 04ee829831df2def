#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [[ -x build/release/bin/hashlab ]]; then
  exec build/release/bin/hashlab "$@"
fi
exec build/release/bin/hashlab-cli --help
