#!/usr/bin/env bash
# Builds and installs the library as the README says, into a temporary prefix (or $1), then
# builds the examples against that install as a program of one's own would: through the CMake
# package, through pkg-config, and linked with the static library; runs the headless one and
# checks its PNG, and the window one under Xvfb when it is there. It also checks the package
# as hosts meet it: the shared library without the dependencies' development files, the
# components that cannot be given, and the public headers in C++17.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=${1:-$work/prefix}

# The README's commands ("Using the library").
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cmake --install build/release --prefix "$prefix"

libdir=$(dirname "$(find "$prefix" -name dadaridoza.pc -path '*/pkgconfig/*' | head -n 1)")
libdir=${libdir%/pkgconfig}
export PKG_CONFIG_PATH=$libdir/pkgconfig

# The CMake package: shared, then static.
cmake -S examples -B "$work/shared" -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/shared" -j "$(nproc)"
cmake -S examples -B "$work/static" -DCMAKE_PREFIX_PATH="$prefix" \
  -DDADARIDOZA_EXAMPLES_STATIC=ON > /dev/null
cmake --build "$work/static" -j "$(nproc)"
fail() { echo "examples: $*" >&2; exit 1; }

# A host that links only the shared libraries needs none of the development files of the
# libraries they use: no package files for pkg-config (an empty search path) and the find
# modules switched off.
mkdir -p "$work/empty"
hidden=(env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$work/empty")
no_deps=()
for dep in PkgConfig PNG JPEG GIF SQLite3 ZLIB Threads; do
  no_deps+=("-DCMAKE_DISABLE_FIND_PACKAGE_$dep=ON")
done
# pkg-config: shared (the window example too), and the static archive.
mkdir -p "$work/pc"
pids=()
c++ -std=c++20 examples/list_png.cpp examples/contacts.cpp -o "$work/pc/list_png" \
  $(PKG_CONFIG_LIBDIR="$work/empty" pkg-config --cflags --libs dadaridoza) \
  -Wl,-rpath,"$libdir" & pids+=($!)
c++ -std=c++20 examples/list_window.cpp examples/contacts.cpp -o "$work/pc/list_window" \
  $(PKG_CONFIG_LIBDIR="$work/empty" pkg-config --cflags --libs dadaridoza-frontend) \
  -Wl,-rpath,"$libdir" & pids+=($!)
c++ -std=c++20 examples/list_png.cpp examples/contacts.cpp -o "$work/pc/list_png_static" \
  $(pkg-config --cflags --libs dadaridoza-static) & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done

# The CMake package asked as a host asks: components, REQUIRED or QUIET, a target to link.
mkdir -p "$work/host"
cat > "$work/host/CMakeLists.txt" << HOST
cmake_minimum_required(VERSION 3.25)
project(host LANGUAGES CXX)
if(WANTED)
  set(components COMPONENTS \${WANTED})
endif()
find_package(dadaridoza 1 \${MODE} \${components})
message(STATUS "dadaridoza_FOUND=[\${dadaridoza_FOUND}]")
if(dadaridoza_FOUND AND LINK)
  add_executable(list_png $PWD/examples/list_png.cpp $PWD/examples/contacts.cpp)
  target_link_libraries(list_png PRIVATE \${LINK})
endif()
HOST
# Configures it in $work/NAME without the dependencies' package files; the output goes to
# NAME.out, and folded onto one line (CMake wraps its messages) to NAME.log.
configure_host() { # NAME PREFIX MODE COMPONENTS LINK [cmake arguments]
  local name=$1 at=$2 mode=$3 wanted=$4 link=$5 status=0
  shift 5
  "${hidden[@]}" cmake -S "$work/host" -B "$work/$name" -DCMAKE_PREFIX_PATH="$at" \
    -DMODE="$mode" -DWANTED="$wanted" -DLINK="$link" "$@" > "$work/$name.out" 2>&1 || status=$?
  tr -s ' \n' ' ' < "$work/$name.out" > "$work/$name.log"
  return $status
}
configure_host quiet "$prefix" QUIET "" dadaridoza::dadaridoza "${no_deps[@]}" \
  || { cat "$work/quiet.out" >&2; fail "a host of the shared library does not configure without the dependencies"; }
grep -qF 'dadaridoza_FOUND=[1]' "$work/quiet.log" || fail "without the dependencies dadaridoza is not found"
cmake --build "$work/quiet" -j "$(nproc)" > /dev/null

# The static target needs them: QUIET, it is only not found; REQUIRED says what is missing.
configure_host static_quiet "$prefix" QUIET static "" "${no_deps[@]}" \
  || { cat "$work/static_quiet.out" >&2; fail "a QUIET search for the static component stopped the configuration"; }
grep -qF 'dadaridoza_FOUND=[0]' "$work/static_quiet.log" || fail "the static component was found without PNG"
! grep -q 'CMake Error' "$work/static_quiet.log" || fail "a QUIET search reported an error"
! configure_host static_required "$prefix" REQUIRED static "" "${no_deps[@]}" \
  || fail "the static component was given without its dependencies"
grep -qF 'component static: dadaridoza::dadaridoza_static needs the development files of Threads, PNG, JPEG, GIF, SQLite3, pkg-config' \
  "$work/static_required.log" \
  || { cat "$work/static_required.out" >&2; fail "the message does not say what the static component lacks"; }

# A component that is unknown, or not in this install, is named with the reason.
! configure_host unknown "$prefix" REQUIRED nosuchpart "" || fail "an unknown component was found"
grep -qF 'component nosuchpart: there is no such component' "$work/unknown.log" \
  || { cat "$work/unknown.out" >&2; fail "the message does not name the unknown component"; }
cp -a "$prefix" "$work/no_frontend"
rm "$work/no_frontend/${libdir#"$prefix"/}"/cmake/dadaridoza/dadaridozaFrontend*
! configure_host frontend_missing "$work/no_frontend" REQUIRED frontend "" \
  || fail "the frontend component was found in an install without it"
grep -qF 'component frontend: this install has no window front end (the library was built without SDL2)' \
  "$work/frontend_missing.log" \
  || { cat "$work/frontend_missing.out" >&2; fail "the message does not name the missing front end"; }

# A host compiling in C++17 gets one error from any public header, the one that says so.
for header in $(cd "$prefix/include" && find dadaridoza -name '*.h' | sort); do
  out=$(echo "#include <$header>" | c++ -std=c++17 -fsyntax-only -I"$prefix/include" -x c++ - 2>&1) \
    && fail "$header compiled in C++17"
  errors=$(grep -c 'error:' <<< "$out" || true)
  [ "$errors" = 1 ] && grep -qF 'error: #error "the dadaridoza headers need C++20' <<< "$out" \
    || { echo "$out" >&2; fail "$header gives $errors errors in C++17, not the one that says C++20"; }
done
# The shared library exports the public API (the registration entry points, the error a
# host catches) and keeps its own parts (the picture codecs, the error convention) inside.
exports=$(nm -D --defined-only -C "$libdir/libVandrelDADariDoza.so")
for wanted in 'T DllRegisterServer' 'typeinfo for dadaridoza::platform::AutomationError' \
              'dadaridoza::daDariDoza::ContentInput('; do
  grep -qF "$wanted" <<< "$exports" || fail "the shared library does not export $wanted"
done
! grep -qE 'dadaridoza::platform::DecodePng|dadaridoza::Procedure::' <<< "$exports" \
  || fail "the shared library exports its internals"
# A PNG of the form's size (640 x 400) and the selection read back from the list.
check_png() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
  [ "$(od -An -j16 -N8 -tx1 "$1" | tr -d ' \n')" = 0000028000000190 ] || fail "$1 is not 640 x 400"
}
expected=$'selected: Berger\nselected: Lindqvist'
for program in "$work/shared/list_png" "$work/static/list_png" "$work/pc/list_png" \
               "$work/pc/list_png_static" "$work/quiet/list_png"; do
  out=$("$program" "$work/out.png") || fail "$program failed"
  [ "$out" = "$expected" ] || fail "$program printed: $out"
  check_png "$work/out.png"
  rm "$work/out.png"
done
# The static links need no shared dadaridoza library at run time.
for program in "$work/static/list_png" "$work/pc/list_png_static"; do
  ! readelf -d "$program" | grep -q 'NEEDED.*VandrelDADariDoza' || fail "$program links the shared library"
done
readelf -d "$work/shared/list_png" | grep -q 'NEEDED.*VandrelDADariDoza' \
  || fail "list_png does not use the shared library"

if command -v xvfb-run > /dev/null; then
  for program in "$work/shared/list_window" "$work/static/list_window" "$work/pc/list_window"; do
    out=$(xvfb-run -a -s '-screen 0 1024x768x24' "$program" --screenshot "$work/window.png" \
      --quit-after 200 2> /dev/null | grep '^selected') || fail "$program failed"
    [ "$out" = "$expected" ] || fail "$program printed: $out"
    check_png "$work/window.png"
    rm "$work/window.png"
  done
else
  echo "examples: Xvfb is not installed; the window example was built, not run"
fi
echo "examples: built against $prefix and run"
