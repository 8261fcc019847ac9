# Sourced by the web scripts: what Debian's emscripten needs to run.
# emcc runs its JavaScript tools with node, and node must find Debian's node
# modules (acorn and the rest), which it does not look for by itself.
for modules in /usr/share/nodejs /usr/lib/nodejs; do
  [[ -d "$modules/acorn" ]] && export NODE_PATH="$modules${NODE_PATH:+:$NODE_PATH}" && break
done
