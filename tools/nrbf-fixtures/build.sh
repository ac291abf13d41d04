#!/bin/sh
# Builds the fixture program twice (CharacterWingData as a class and as a struct) with Mono and
# writes the save-file fixtures into tests/data/fixtures. Needs Debian's mono-devel.
#   tools/nrbf-fixtures/build.sh            rebuild the fixtures
#   tools/nrbf-fixtures/build.sh read FILE  print FILE as JSON, read by the class build
#   tools/nrbf-fixtures/build.sh read-struct FILE   the same, read by the struct build
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${NRBF_FIXTURE_BUILD:-/tmp/nrbf-fixtures}
mkdir -p "$out/class" "$out/struct"
mcs -nologo -out:"$out/class/Assembly-CSharp.exe" "$here/MakeFixtures.cs"
mcs -nologo -define:WING_STRUCT -out:"$out/struct/Assembly-CSharp.exe" "$here/MakeFixtures.cs"
case "${1:-write}" in
  write)
    fixtures="$here/../../tests/data/fixtures"
    mkdir -p "$fixtures"
    mono "$out/class/Assembly-CSharp.exe" write "$fixtures"
    mono "$out/struct/Assembly-CSharp.exe" write "$fixtures"
    ;;
  read) mono "$out/class/Assembly-CSharp.exe" read "$2" ;;
  read-struct) mono "$out/struct/Assembly-CSharp.exe" read "$2" ;;
  *) echo "usage: build.sh [write | read FILE | read-struct FILE]" >&2; exit 2 ;;
esac
