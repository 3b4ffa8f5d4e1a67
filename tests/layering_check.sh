#!/usr/bin/env bash
# Each floor of src/ includes only itself and the floors below it:
#   base -> textio -> model -> products -> conversion -> frontends
# and no product includes another product's folder.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"
floors=(base textio model products conversion frontends)
status=0
for ((k = 0; k < ${#floors[@]}; k++)); do
  floor=${floors[k]}
  allowed=("${floors[@]:0:k+1}")
  while IFS=: read -r file _ include; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$include")
    ok=0
    for a in "${allowed[@]}"; do [[ $target == "$a" ]] && ok=1; done
    if [[ $floor == products && $target == products ]]; then
      own=$(cut -d/ -f2 <<<"$file")
      other=$(sed -E 's/.*#include "products\/([a-z_]+)\/.*/\1/' <<<"$include")
      [[ $own == "$other" ]] || ok=0
    fi
    if ((ok == 0)); then
      echo "layering: $file includes $target: $include" >&2
      status=1
    fi
  done < <(grep -rn '#include "' "$floor" || true)
done
exit $status
