; The Windows installer of ledbuck, built by cmake/package-windows.cmake
; with Debian's makensis. It is given on the command line:
;   VERSION    the project's version
;   PUBLISHER  who makes it
;   SOURCE     the deployed folder (cmake/deploy-windows.cmake)
;   FILES      an include that installs each file of SOURCE, UNFILES one
;              that deletes them and their folders, both in a fixed order
;   ICON       ledbuck.ico
;   OUTFILE    the setup program to write
; Installs into Program Files for every user, with a Start-menu shortcut,
; an optional desktop one and an entry in Apps & features; /S installs and
; uninstalls silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Files keep no dates of their own: the same inputs give the same setup.
SetDateSave off
ManifestDPIAware true
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ledbuck"

Name "ledbuck ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ledbuck"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "ledbuck ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "ledbuck"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "ledbuck ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT License; Qt under the LGPL-3.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "ledbuck" SecProgram
  SectionIn RO
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\ledbuck.lnk" "$INSTDIR\ledbuck.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "ledbuck"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ledbuck.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "Desktop shortcut" SecDesktop
  CreateShortcut "$DESKTOP\ledbuck.lnk" "$INSTDIR\ledbuck.exe"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\ledbuck.lnk"
  Delete "$DESKTOP\ledbuck.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  SetOutPath "$TEMP" ; a folder that is the working folder cannot be removed
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
