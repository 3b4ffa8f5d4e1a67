#!/usr/bin/env bash
# Each floor of src/ includes only itself and the floors below it:
#   textio -> model -> products -> conversion -> frontends
# and no product includes another product's folder. The files at the top of
# products/ (the product interface every product implements) are shared by
# all products and include no product's folder.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"
floors=(textio model products conversion frontends)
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
      [[ $file == products/*/* ]] || own=""  # a shared file at the top
      other=""
      if [[ $include =~ \#include\ \"products/([a-z_]+)/ ]]; then other=${BASH_REMATCH[1]}; fi
      [[ -z $other || $own == "$other" ]] || ok=0
    fi
    if ((ok == 0)); then
      echo "layering: $file includes $target: $include" >&2
      status=1
    fi
  done < <(grep -rn '#include "' "$floor" || true)
done
exit $status
