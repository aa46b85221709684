; The Windows installer: installs the staged programs and installation files into
; "Program Files\ZR-K71TAX", adds the Start-menu entry and registers an uninstaller in Add/Remove
; Programs. The uninstaller removes exactly what was installed: the user's settings in
; %APPDATA%\ZR-K71TAX, the backups of radios in %LOCALAPPDATA%\ZR-K71TAX\backups and any file the
; user put into the program's folder stay.
;
; tools/windows-package compiles it with makensis and these definitions:
;   VERSION   the program's version (1.0.0)
;   OUTFILE   the installer to write
;   ICON      the program's icon (.ico), for the installer and the uninstaller
;   INSTALLS  a script of SetOutPath and File lines for every staged folder and file
;   REMOVALS  a script of Delete and RMDir lines for the same, deepest first
;   SIZE_KB   the staged files' size, for Add/Remove Programs
; Silent: "zrk71-setup-VERSION.exe /S" installs (/D=FOLDER, last, chooses another folder);
; "uninstall.exe /S" removes.

Unicode true
; The programs are 64-bit; a 64-bit installer runs where they run, Program Files is the 64-bit
; one and the registry is not redirected.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define PRODUCT "ZR-K71TAX Programming Software"
!define FOLDER "ZR-K71TAX"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${FOLDER}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${FOLDER}"
; A folder chosen earlier is offered again when a later version is installed.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "ZR-K71TAX developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ZR-K71TAX developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the language of Windows, as the program does.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Install"
  ; The Start-menu entry is every user's, as the programs in Program Files are.
  SetShellVarContext all
  ; An earlier installation is removed first, by its own uninstaller, so that a file the new
  ; version no longer has is not left behind for ever.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" fresh
  IfFileExists "$0\uninstall.exe" 0 fresh
  ; _? runs it in place and waits for it; it cannot then remove itself.
  ExecWait '"$0\uninstall.exe" /S _?=$0'
  Delete "$0\uninstall.exe"
  RMDir "$0"
  fresh:

  !include "${INSTALLS}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\zrk71.exe" "" "$INSTDIR\zrk71.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\zrk71.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "ZR-K71TAX developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  ; Folders go with RMDir alone, which leaves a folder that still holds a file of the user's.
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
