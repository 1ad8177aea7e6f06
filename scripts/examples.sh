#!/usr/bin/env bash
# Builds and installs the library as the README says, into a temporary prefix (or $1), then
# builds the examples against that install as a program of one's own would: through the CMake
# package, through pkg-config, and linked with the static library; runs the headless one and
# checks its PNG, and the window one under Xvfb when it is there.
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
# pkg-config: shared (the window example too), and the static archive.
mkdir -p "$work/pc"
pids=()
c++ -std=c++20 examples/list_png.cpp examples/contacts.cpp -o "$work/pc/list_png" \
  $(pkg-config --cflags --libs dadaridoza) -Wl,-rpath,"$libdir" & pids+=($!)
c++ -std=c++20 examples/list_window.cpp examples/contacts.cpp -o "$work/pc/list_window" \
  $(pkg-config --cflags --libs dadaridoza-frontend) -Wl,-rpath,"$libdir" & pids+=($!)
c++ -std=c++20 examples/list_png.cpp examples/contacts.cpp -o "$work/pc/list_png_static" \
  $(pkg-config --cflags --libs dadaridoza-static) & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done

fail() { echo "examples: $*" >&2; exit 1; }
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
               "$work/pc/list_png_static"; do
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
