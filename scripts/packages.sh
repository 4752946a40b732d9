# Installs the Debian packages Quillmere needs to build, test and run, when any is missing.
# Sourced by run.sh and test.sh.
QM_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache lld
  qt6-base-dev libgl-dev
  libcurl4-openssl-dev libpugixml-dev qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  libsecret-1-0 xdg-utils
  python3 python3-aiosmtpd python3-pyftpdlib
)
# What the tests run besides the build: the PDF reader that checks printed pages, the TLS tools and
# certificates of the SMTP and FTP tests, the keyring and the session bus that holds it, the checks
# of the installed desktop entry and file type, the calendar library that reads the task store's
# files as another program would, and the compiler and libFuzzer runtime of the fuzz targets.
QM_TEST_PACKAGES=(
  poppler-utils openssl ca-certificates dbus-daemon gnome-keyring desktop-file-utils shared-mime-info
  python3-icalendar clang-14 libclang-rt-14-dev
)

qm_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Fails, naming what is missing, when a tool the tests need is not there after the install: a test
# never skips itself for a missing tool, so a broken install stops the run here instead.
qm_check_test_tools() {
  local missing=()
  local t
  for t in pdftotext pdftoppm openssl dbus-run-session gnome-keyring-daemon python3 desktop-file-validate \
    update-mime-database clang++-14; do
    command -v "$t" >/dev/null 2>&1 || missing+=("$t")
  done
  # Debian's own Python, the one its packages install into (a PATH may put another first).
  /usr/bin/python3 -c 'import aiosmtpd, pyftpdlib' 2>/dev/null || missing+=("/usr/bin/python3: aiosmtpd, pyftpdlib")
  /usr/bin/python3 -c 'import icalendar' 2>/dev/null || missing+=("/usr/bin/python3: icalendar")
  [ -r /etc/ssl/certs/ca-certificates.crt ] || missing+=("/etc/ssl/certs/ca-certificates.crt")
  if [ ${#missing[@]} -ne 0 ]; then
    echo "The tests need what is missing here: ${missing[*]}" >&2
    return 1
  fi
}
