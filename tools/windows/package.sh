# The Windows installer and portable zip, and their check under Wine; sourced by
# tools/windows-package and tools/windows-check (bash, set -euo pipefail).
#
#   stage_windows_programs STAGE BIN   a fresh staging folder: the programs BIN holds (zrk71.exe,
#                                      zrk71-cli.exe) and the installation files beside them
#   stage_windows_file STAGE FILE [SUBFOLDER]
#                                      one more file (a DLL, a Qt plugin in platforms/) in it
#   stage_windows_dlls STAGE FOLDER... the DLLs the staged programs and DLLs import that one of the
#                                      FOLDERs holds (Qt's bin/, the cross compiler's runtime),
#                                      and theirs in turn; any other DLL is Windows' own
#   make_windows_packages STAGE OUTDIR makes OUTDIR/zrk71-setup-VERSION.exe (NSIS) and
#                                      OUTDIR/zrk71-VERSION-windows-x64.zip of exactly the stage
#   check_windows_packages STAGE OUTDIR
#                                      installs, runs and uninstalls the installer in a fresh Wine
#                                      prefix, and unpacks and runs the zip; counts into $passed
#                                      and $failed and prints a "windows-check: ..." line a check
#
# Programs and DLLs are staged stripped: their symbols are half their size and no use to a user.
windows_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_version=$(sed -n 's/^project(zrk71 VERSION \([0-9.]*\).*/\1/p' "$windows_root/CMakeLists.txt")
windows_product="ZR-K71TAX Programming Software"
# The largest installer the project accepts.
windows_installer_limit=$((40 * 1024 * 1024))

stage_windows_file() {
  local stage=$1 file=$2 folder=${3:-}
  mkdir -p "$stage/$folder"
  local target="$stage/$folder/$(basename "$file")"
  case $file in
    *.exe | *.dll) x86_64-w64-mingw32-strip --strip-unneeded -o "$target" "$file" ;;
    *) cp "$file" "$target" ;;
  esac
}

stage_windows_programs() {
  local stage=$1 bin=$2
  rm -rf "$stage"
  mkdir -p "$stage"
  for program in zrk71.exe zrk71-cli.exe; do
    [ -f "$bin/$program" ] && stage_windows_file "$stage" "$bin/$program"
  done
  # The installation files the programs look up beside themselves, from the sources (a build's
  # folder may hold more).
  cp -r "$windows_root/resources/language" "$windows_root/resources/examples" "$stage/"
  cp "$windows_root/resources/StartE.jpg" "$windows_root/resources/StartC.jpg" "$stage/"
}

stage_windows_dlls() {
  local stage=$1 dll folder found added=1
  shift
  while [ "$added" -eq 1 ]; do
    added=0
    while IFS= read -r dll; do
      # Windows finds a DLL whatever the case of its name.
      [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
      for folder in "$@"; do
        found=$(find "$folder" -maxdepth 1 -type f -iname "$dll" -print -quit)
        if [ -n "$found" ]; then
          stage_windows_file "$stage" "$found"
          added=1
          break
        fi
      done
    done < <(find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-objdump -p {} + |
      sed -n 's/^\tDLL Name: //p' | LC_ALL=C sort -u)
  done
}

# The stage's files and folders, relative to it, one a line, sorted.
windows_stage_files() { (cd "$1" && find . -mindepth 1 -type f -printf '%P\n' | LC_ALL=C sort); }
windows_stage_folders() { (cd "$1" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort); }

# A text in NSIS's quotes ($ doubled), and a path of the stage in Windows' spelling.
windows_nsis_text() { printf '%s' "${1//\$/\$\$}"; }
windows_nsis_path() { windows_nsis_text "${1//\//\\}"; }

make_windows_packages() {
  local stage=$1 outdir=$2
  for program in zrk71.exe zrk71-cli.exe; do
    if [ ! -f "$stage/$program" ]; then
      echo "windows-package: $stage has no $program; nothing made" >&2
      return 1
    fi
  done
  stage=$(cd "$stage" && pwd)
  mkdir -p "$outdir"
  outdir=$(cd "$outdir" && pwd)
  local work="$outdir/installer-scripts"
  rm -rf "$work"
  mkdir -p "$work"

  # What to install, folder by folder, and what the uninstaller removes: these files and folders,
  # the deepest first, and nothing else.
  local folder file
  {
    echo 'SetOutPath "$INSTDIR"'
    while IFS= read -r file; do
      if [[ $file != */* ]]; then echo "File \"$(windows_nsis_text "$stage/$file")\""; fi
    done < <(windows_stage_files "$stage")
    while IFS= read -r folder; do
      echo "SetOutPath \"\$INSTDIR\\$(windows_nsis_path "$folder")\""
      while IFS= read -r file; do
        if [ "$(dirname "$file")" = "$folder" ]; then echo "File \"$(windows_nsis_text "$stage/$file")\""; fi
      done < <(windows_stage_files "$stage")
    done < <(windows_stage_folders "$stage")
  } >"$work/installs.nsh"
  {
    while IFS= read -r file; do
      echo "Delete \"\$INSTDIR\\$(windows_nsis_path "$file")\""
    done < <(windows_stage_files "$stage")
    while IFS= read -r folder; do
      echo "RMDir \"\$INSTDIR\\$(windows_nsis_path "$folder")\""
    done < <(windows_stage_folders "$stage" | LC_ALL=C sort -r)
  } >"$work/removals.nsh"

  # The installer wears the program's own icon, read back from zrk71.exe.
  if ! wrestool --extract --type=group_icon "$stage/zrk71.exe" >"$work/zrk71.ico" 2>/dev/null ||
     [ ! -s "$work/zrk71.ico" ]; then
    echo "windows-package: $stage/zrk71.exe carries no icon; nothing made" >&2
    return 1
  fi

  local setup="$outdir/zrk71-setup-$windows_version.exe"
  local size_kb
  size_kb=$(du -sk "$stage" | cut -f1)
  rm -f "$setup"
  makensis -V2 -NOCD -DVERSION="$windows_version" -DOUTFILE="$setup" -DICON="$work/zrk71.ico" \
    -DINSTALLS="$work/installs.nsh" -DREMOVALS="$work/removals.nsh" -DSIZE_KB="$size_kb" \
    "$windows_root/resources/windows/zrk71.nsi" >"$work/makensis.log" ||
    { cat "$work/makensis.log" >&2; return 1; }

  # The zip unpacks into a folder of its own name, from which the programs run.
  local name="zrk71-$windows_version-windows-x64"
  rm -rf "${work:?}/$name" "$outdir/$name.zip"
  cp -r "$stage" "$work/$name"
  (cd "$work" && cmake -E tar cf "$outdir/$name.zip" --format=zip "$name")
  rm -rf "${work:?}/$name"
  echo "windows-package: $setup ($(du -h "$setup" | cut -f1))"
  echo "windows-package: $outdir/$name.zip ($(du -h "$outdir/$name.zip" | cut -f1))"
}

# --- The check under Wine ------------------------------------------------------------------------

windows_package_case() {
  local name=$1
  shift
  local status=0
  "$@" >"$windows_check_log.case" 2>&1 || status=$?
  { echo "== $name"; cat "$windows_check_log.case"; } >>"$windows_check_log"
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "windows-check: installer: $name"
  else
    failed=$((failed + 1))
    echo "windows-check: installer FAILED: $name" >&2
    tail -20 "$windows_check_log.case" >&2
  fi
  rm -f "$windows_check_log.case"
}

# Wine, bounded: a program that hangs is killed, never waited for.
windows_wine() { timeout -k 10 "${windows_wine_seconds:-180}" wine "$@"; }

# Waits, up to $1 seconds, until none of the files named on standard input is left.
windows_wait_until_gone() {
  local seconds=$1 files left
  files=$(cat)
  for _ in $(seq $((seconds * 5))); do
    left=0
    while IFS= read -r file; do [ -e "$file" ] && left=1 && break; done <<<"$files"
    [ "$left" -eq 0 ] && return 0
    sleep 0.2
  done
  return 1
}

check_windows_packages() {
  local stage outdir
  stage=$(cd "$1" && pwd)
  outdir=$(cd "$2" && pwd)
  local setup="$outdir/zrk71-setup-$windows_version.exe"
  local zip="$outdir/zrk71-$windows_version-windows-x64.zip"
  passed=${passed:-0}
  failed=${failed:-0}
  windows_check_log="$outdir/installer-check.log"
  : >"$windows_check_log"

  # A fresh prefix: nothing of an earlier run or of the other checks' prefix counts. Wine is not
  # to add the Start-menu entry to this machine's own menus (winemenubuilder).
  local -x WINEPREFIX="$outdir/wine-install" WINEDEBUG=-all
  local -x WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  timeout -k 5 60 wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  # One persistent server for all the runs (see tools/windows-check).
  mkdir -p "$WINEPREFIX"
  wineserver -p
  windows_wine_seconds=300 windows_wine wineboot --init >>"$windows_check_log" 2>&1 || true
  local drive="$WINEPREFIX/drive_c"
  local installed="$drive/Program Files/ZR-K71TAX"
  local shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$windows_product.lnk"
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZR-K71TAX'
  local user
  user=$(cd "$drive/users" && ls | grep -vx Public | head -1)
  local settings="$drive/users/$user/AppData/Roaming/ZR-K71TAX/language/mysetup.ini"
  local backup="$drive/users/$user/AppData/Local/ZR-K71TAX/backups/radio-2026-12-14.dat"
  local mine="$installed/examples/my-channels.csv"
  local scratch="$outdir/installer-scratch"
  rm -rf "$scratch"
  mkdir -p "$scratch"

  # An earlier version, with a file the current one no longer has, to install over.
  local earlier="$scratch/earlier"
  mkdir -p "$earlier/stage"
  cp "$stage/zrk71.exe" "$stage/zrk71-cli.exe" "$earlier/stage/"
  echo "gone in the next version" >"$earlier/stage/old-only.txt"

  # Each program's icon in all seven sizes (the directory of the icon group: 16 bytes an entry
  # after a 6-byte header, the width first, 0 for 256) and its version information.
  windows_programs_carry_icon_and_version() {
    local program widths version
    for program in zrk71-cli zrk71; do
      # the stand-in for a window that is not built is the command-line tool itself
      [ "$program" = zrk71 ] && cmp -s "$stage/zrk71.exe" "$stage/zrk71-cli.exe" && continue
      widths=$(wrestool --extract --type=group_icon "$stage/$program.exe" |
        od -An -v -tu1 -w16 -j6 -N112 | awk '{printf "%s ", $1}')
      [ "$(wrestool --extract --type=group_icon "$stage/$program.exe" | od -An -tx1 -N6 | tr -d ' ')" = 000001000700 ] &&
        [ "$widths" = "16 24 32 48 64 128 0 " ] || { echo "$program.exe's icon: widths $widths"; return 1; }
      version=$(wrestool --extract --raw --type=version "$stage/$program.exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
        tr -c '[:print:]' '\n')
      grep -qx "$windows_version" <<<"$version" && grep -qx "$program.exe" <<<"$version" &&
        grep -qx "$windows_product" <<<"$version" || { echo "$program.exe's version: $version"; return 1; }
    done
  }
  windows_installer_size() {
    local size
    size=$(stat -c %s "$setup")
    echo "installer: $size bytes"
    [ "$size" -le "$windows_installer_limit" ]
  }
  windows_installs_over_an_earlier_version() {
    make_windows_packages "$earlier/stage" "$earlier" >/dev/null &&
      windows_wine "$earlier/zrk71-setup-$windows_version.exe" /S && [ -f "$installed/old-only.txt" ] &&
      windows_wine "$setup" /S && [ ! -e "$installed/old-only.txt" ]
  }
  windows_installed_files_are_the_stage() {
    local file missing=0
    while IFS= read -r file; do
      cmp -s "$stage/$file" "$installed/$file" || { echo "not installed: $file"; missing=1; }
    done < <(windows_stage_files "$stage")
    [ -f "$installed/uninstall.exe" ] || { echo "no uninstall.exe"; missing=1; }
    [ "$missing" -eq 0 ]
  }
  windows_registered() {
    local entry
    entry=$(windows_wine reg query "$key" 2>&1 | tr -d '\r')
    grep -q "DisplayName.*$windows_product" <<<"$entry" &&
      grep -q "DisplayVersion.*$windows_version" <<<"$entry" &&
      grep -qF 'UninstallString    REG_SZ    "C:\Program Files\ZR-K71TAX\uninstall.exe"' <<<"$entry" ||
      { echo "$entry"; false; }
  }
  windows_installed_tool_runs() {
    local help shown
    (cd "$scratch" && help=$(windows_wine "$installed/zrk71-cli.exe" --help) && grep -q csv-export <<<"$help" &&
      windows_wine "$installed/zrk71-cli.exe" new -o new.dat >/dev/null &&
      shown=$(windows_wine "$installed/zrk71-cli.exe" show new.dat) && grep -q VFO1 <<<"$shown")
  }
  windows_uninstalls_what_it_installed() {
    # The user's settings, a backup of a radio and a file the user put into the program's folder
    mkdir -p "$(dirname "$settings")" "$(dirname "$backup")"
    echo "[Setting]" >"$settings"
    echo "backup" >"$backup"
    echo "my list" >"$mine"
    local gone file left=0
    gone=$( (windows_stage_files "$stage"; echo uninstall.exe) | grep -vx "examples/my-channels.csv" |
      sed "s|^|$installed/|")
    # The uninstaller copies itself to TEMP, starts the copy and ends: the files go after it.
    windows_wine "$installed/uninstall.exe" /S &&
      windows_wait_until_gone 60 <<<"$gone" || { echo "files left after a minute"; }
    while IFS= read -r file; do [ -e "$file" ] && { echo "left: $file"; left=1; }; done <<<"$gone"
    [ -e "$shortcut" ] && { echo "left: the Start-menu entry"; left=1; }
    windows_wine reg query "$key" >/dev/null 2>&1 && { echo "left: $key"; left=1; }
    # what is the user's stays, with the folders that hold it, and only those
    [ -f "$settings" ] && [ -f "$backup" ] && [ -f "$mine" ] || { echo "the user's files went"; left=1; }
    [ "$(cd "$installed" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = "./examples ./examples/my-channels.csv " ] ||
      { echo "left in the folder: $(cd "$installed" && find . -mindepth 1)"; left=1; }
    [ "$left" -eq 0 ]
  }
  windows_zip_is_the_stage() {
    local name="zrk71-$windows_version-windows-x64" listed
    listed=$(cd "$scratch" && cmake -E tar tf "$zip" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort)
    [ "$listed" = "$(windows_stage_files "$stage")" ] || { echo "the zip holds: $listed"; return 1; }
    rm -rf "$scratch/unpacked" && mkdir -p "$scratch/unpacked" &&
      (cd "$scratch/unpacked" && cmake -E tar xf "$zip") &&
      (cd "$scratch" && windows_wine "$scratch/unpacked/$name/zrk71-cli.exe" new -o unpacked.dat >/dev/null &&
        shown=$(windows_wine "$scratch/unpacked/$name/zrk71-cli.exe" show unpacked.dat) && grep -q VFO1 <<<"$shown")
  }

  windows_package_case "the programs carry the icon and the version $windows_version" windows_programs_carry_icon_and_version
  windows_package_case "zrk71-setup-$windows_version.exe is at most 40 MB ($(du -h "$setup" | cut -f1))" windows_installer_size
  windows_package_case "a silent install (/S) over an earlier version removes that version's files" \
    windows_installs_over_an_earlier_version
  windows_package_case "every staged file is installed in Program Files\\ZR-K71TAX" windows_installed_files_are_the_stage
  windows_package_case "the Start-menu entry \"$windows_product\"" test -f "$shortcut"
  windows_package_case "the uninstaller is registered in Add/Remove Programs" windows_registered
  windows_package_case "the installed zrk71-cli.exe runs" windows_installed_tool_runs
  # The installed window's pictures, in both languages, held to the Linux ones.
  if ! cmp -s "$stage/zrk71.exe" "$stage/zrk71-cli.exe"; then
    if "$windows_root/tools/windows/check-window" "$installed"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
    wineserver -p  # the window's check ends its own server
  fi
  windows_package_case "a silent uninstall removes every installed file and keeps the user's settings and backups" \
    windows_uninstalls_what_it_installed
  windows_package_case "the zip holds the stage and its zrk71-cli.exe runs where it is unpacked" windows_zip_is_the_stage
  timeout -k 5 60 wineserver -k 2>/dev/null || true
}
