#!/usr/bin/env bash
# Makes the guide's figures in docs/pictures and the about box's picture,
# forms/AboutPicture.bmp, again with the program's own code, after a change to
# the rules or to the drawn scene. Builds in ./build (or $BUILD_DIR), which
# ./setup.sh has configured.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target guide_pictures about_picture
rm -f docs/pictures/*
"$build_dir"/docs/guide_pictures docs/pictures
"$build_dir"/docs/about_picture forms/AboutPicture.bmp
ls -l docs/pictures forms/AboutPicture.bmp
