# Shared by the scripts: who runs them, and how to run a step as the person who called them.
# A script started through sudo installs packages as root and does everything else (npm,
# building, testing, starting the program) as the calling user, so the checkout never gets
# files owned by root and the learning game never runs as root.

kv_is_root() { [ "$(id -u)" -eq 0 ]; }

# The user who called sudo, or empty when the script runs as itself.
kv_calling_user() {
  if kv_is_root && [ -n "${SUDO_USER:-}" ] && [ "${SUDO_USER}" != root ]; then
    printf '%s\n' "$SUDO_USER"
  fi
}

# Runs a command as the calling user (under sudo) or as is. The desktop's session variables
# go along, so a program started this way finds the display and the user's runtime folder.
kv_as_user() {
  local user
  user="$(kv_calling_user)"
  if [ -z "$user" ]; then
    "$@"
    return
  fi
  local vars=() v uid
  for v in DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS LANG LANGUAGE LC_ALL \
           QT_QPA_PLATFORM QT_SCALE_FACTOR KALVENTO_HOME KV_BUILD_DIR CCACHE_DIR CCACHE_BASEDIR CI; do
    if [ -n "${!v:-}" ]; then vars+=("$v=${!v}"); fi
  done
  uid="$(id -u "$user")"
  if [ -d "/run/user/$uid" ]; then vars+=("XDG_RUNTIME_DIR=/run/user/$uid"); fi
  sudo -H -u "$user" env "${vars[@]}" "$@"
}

# Installs packages with apt-get as root: directly, through sudo, or not at all. Without either
# it prints the lines to run as root and stops the script, having installed nothing.
kv_apt_install() {
  local line="apt-get update && apt-get install -y --no-install-recommends $*"
  if kv_is_root; then
    echo "Installing: $*"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing (as root, through sudo): $*"
    if ! { sudo apt-get update -qq &&
           sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"; }; then
      echo "sudo could not install the packages. Run this as root, then start the script again:" >&2
      echo "    $line" >&2
      exit 1
    fi
  else
    echo "These packages are missing and installing them needs root (sudo is not installed)." >&2
    echo "Run this as root, then start the script again:" >&2
    echo "    $line" >&2
    exit 1
  fi
}

# Installs playwright-core for the browser test into <folder>/node_modules with npm, from the
# lock file, unless it is there. A failed download (no network, a proxy or TLS inspection that
# npm does not trust) does not stop the caller: it says what failed and how to go on, and the
# browser test is skipped, as it is without Node.js. npm gives up within about two minutes
# (instead of trying for a quarter of an hour).
kv_install_browser_modules() {
  local folder="$1"
  if [ -d "$folder/node_modules/playwright-core" ] || ! command -v npm >/dev/null 2>&1; then return 0; fi
  echo "Installing playwright-core for the browser test into $folder/node_modules."
  if (cd "$folder" && kv_as_user npm ci --no-audit --no-fund --ignore-scripts \
        --fetch-retries=1 --fetch-retry-mintimeout=5000 --fetch-retry-maxtimeout=10000 \
        --fetch-timeout=30000); then
    return 0
  fi
  rm -rf "$folder/node_modules"
  echo "npm could not install playwright-core (its messages are above), so the browser test of" >&2
  echo "the exported web page will be skipped; everything else is set up. Where the network needs" >&2
  echo "a proxy, set it with 'npm config set proxy <address>' (and https-proxy); where it inspects" >&2
  echo "TLS, give npm the certificate with 'npm config set cafile <file>'. Then run" >&2
  echo "'bash scripts/setup --tests' again." >&2
  return 0
}
