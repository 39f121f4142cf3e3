; The Windows installer of ledbuck, built by cmake/package-windows.cmake
; with Debian's makensis. It is given on the command line:
;   VERSION    the project's version
;   PUBLISHER  who makes it, COPYRIGHT its copyright line and licence
;   SOURCE     the deployed folder (cmake/deploy-windows.cmake)
;   FILES      an include that installs each file of SOURCE, UNFILES one
;              that deletes them and their folders, both in a fixed order
;   ICON       ledbuck.ico
;   DESIGN_ICON  the design file's icon (packaging/windows/design-icon.cmake)
;   OUTFILE    the setup program to write
; Installs for the current user alone (into %LOCALAPPDATA%\Programs\ledbuck,
; with no administrator rights) or for every user (into Program Files), as
; chosen on a page or with /CurrentUser or /AllUsers; the Start-menu
; shortcut, the optional desktop one and the entry in Apps & features go
; where that choice puts them. /S installs and uninstalls silently; a silent
; uninstall keeps the user's settings unless /RemoveSettings is given.
; The design files, *.ledbuck, open with ledbuck.exe and show their own icon
; (the ProgID ledbuck.design, in the install's hive); the uninstaller takes
; the type away again, leaving .ledbuck to a program that took it since.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Files keep no dates of their own: the same inputs give the same setup.
SetDateSave off
ManifestDPIAware true
ManifestSupportedOS Win10

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ledbuck"
; What ledbuck writes for the user: its own settings, and those of Qt's
; file dialog (the last folder and the history), kept under Qt's name.
!define SETTINGS_KEY "Software\ledbuck"
!define QT_FILE_DIALOG_KEY "Software\QtProject\OrganizationDefaults\FileDialog"
; The design file's type: its suffix's key and its ProgID's, in the
; install's hive.
!define DESIGN_SUFFIX_KEY "Software\Classes\.ledbuck"
!define DESIGN_PROGID "ledbuck.design"
!define DESIGN_PROGID_KEY "Software\Classes\${DESIGN_PROGID}"
!define DESIGN_MIME_TYPE "application/x-ledbuck-design"
; SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST): Explorer shows the new
; icon and opener at once.
!define SHCNE_ASSOCCHANGED 0x08000000

; Per user or per machine: highest rights only where the user has them, so
; that a user who is no administrator installs for themselves unprompted.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "ledbuck"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(AllUsersNotPossible)"
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Name "ledbuck ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "ledbuck ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "ledbuck"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "ledbuck ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\ledbuck.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunLedbuck)"

!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE.txt"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/THIRD-PARTY-NOTICES.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

; Every text of ours in both languages; NSIS shows the one of Windows'
; display language.
LangString SecProgramName ${LANG_ENGLISH} "ledbuck"
LangString SecProgramName ${LANG_SIMPCHINESE} "ledbuck"
LangString SecDesktopName ${LANG_ENGLISH} "Desktop shortcut"
LangString SecDesktopName ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString SecSettingsName ${LANG_ENGLISH} "Your settings (the records' folder and file type)"
LangString SecSettingsName ${LANG_SIMPCHINESE} "您的设置（记录的文件夹和文件类型）"
LangString RunLedbuck ${LANG_ENGLISH} "Run ledbuck"
LangString RunLedbuck ${LANG_SIMPCHINESE} "运行 ledbuck"
LangString LedbuckRuns ${LANG_ENGLISH} "ledbuck is running. Close every ledbuck window, then choose Retry; Cancel stops here."
LangString LedbuckRuns ${LANG_SIMPCHINESE} "ledbuck 正在运行。请关闭 ledbuck 的所有窗口，然后选择“重试”；选择“取消”则停止。"
LangString LedbuckRunsSilent ${LANG_ENGLISH} "$(^Name): ledbuck is running; close every ledbuck window and run this again."
LangString LedbuckRunsSilent ${LANG_SIMPCHINESE} "$(^Name)：ledbuck 正在运行；请关闭 ledbuck 的所有窗口后再运行一次。"
LangString DesignFileType ${LANG_ENGLISH} "ledbuck design"
LangString DesignFileType ${LANG_SIMPCHINESE} "ledbuck 设计"
LangString AllUsersNotPossible ${LANG_ENGLISH} "Your user account may not install $(^Name) for all users of this computer. Run the setup without /AllUsers to install it for yourself."
LangString AllUsersNotPossible ${LANG_SIMPCHINESE} "您的用户帐户不能为本机所有用户安装 $(^Name)。不带 /AllUsers 运行安装程序即可只为您自己安装。"

; Stops while ledbuck runs. Two signs, either enough: the mutex every
; running ledbuck.exe holds in the user's session (ui/main.cpp), wherever it
; was started from; and, for a ledbuck.exe in $INSTDIR started in another
; session, its file, which Windows keeps open without write sharing while it
; runs, so that opening it for writing fails (wine keeps no such lock).
; Retry looks again; Cancel quits with the same status as a silent run.
; A silent run does not wait: it writes the reason to its standard error (or
; the console it was started from) and exits with ${EXIT_LEDBUCK_RUNS}.
!define RUNNING_MUTEX "Local\ledbuck-running"
!define SYNCHRONIZE 0x00100000
!define STD_ERROR_HANDLE -12
!define ATTACH_PARENT_PROCESS -1
!define EXIT_LEDBUCK_RUNS 3
!macro WaitForLedbuckToEnd un
  ; $0: 1 while ledbuck runs, else 0.
  Function ${un}LedbuckRuns
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $0 1
      Return
    ${EndIf}
    StrCpy $0 0
    ${If} ${FileExists} "$INSTDIR\ledbuck.exe"
      ClearErrors
      FileOpen $1 "$INSTDIR\ledbuck.exe" a
      ${If} ${Errors}
        StrCpy $0 1
      ${Else}
        FileClose $1
      ${EndIf}
    ${EndIf}
  FunctionEnd

  Function ${un}WaitForLedbuckToEnd
    ${Do}
      Call ${un}LedbuckRuns
      ${If} $0 = 0
        ${Break}
      ${EndIf}
      ${If} ${Silent}
        System::Call 'kernel32::GetStdHandle(i ${STD_ERROR_HANDLE}) p .r1'
        ${If} $1 P= 0
        ${OrIf} $1 P= -1
          System::Call 'kernel32::AttachConsole(i ${ATTACH_PARENT_PROCESS})'
          System::Call 'kernel32::GetStdHandle(i ${STD_ERROR_HANDLE}) p .r1'
        ${EndIf}
        ${If} $1 P<> 0
        ${AndIf} $1 P<> -1
          FileWrite $1 "$(LedbuckRunsSilent)$\r$\n"
        ${EndIf}
        SetErrorLevel ${EXIT_LEDBUCK_RUNS}
        Quit
      ${EndIf}
      ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(LedbuckRuns)" IDCANCEL`
        SetErrorLevel ${EXIT_LEDBUCK_RUNS}
        Quit
      ${EndIf}
    ${Loop}
  FunctionEnd
!macroend
!insertmacro WaitForLedbuckToEnd ""
!insertmacro WaitForLedbuckToEnd "un."

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

; SHCTX is the hive of the chosen install (MultiUser sets the shell
; context): HKLM for every user, HKCU for one.
Section "$(SecProgramName)" SecProgram
  SectionIn RO
  Call WaitForLedbuckToEnd
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\ledbuck.lnk" "$INSTDIR\ledbuck.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "ledbuck"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ledbuck.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  ; The design files.
  File "/oname=ledbuck-design.ico" "${DESIGN_ICON}"
  WriteRegStr SHCTX "${DESIGN_PROGID_KEY}" "" "$(DesignFileType)"
  WriteRegStr SHCTX "${DESIGN_PROGID_KEY}\DefaultIcon" "" '"$INSTDIR\ledbuck-design.ico"'
  WriteRegStr SHCTX "${DESIGN_PROGID_KEY}\shell\open\command" "" '"$INSTDIR\ledbuck.exe" "%1"'
  WriteRegStr SHCTX "${DESIGN_SUFFIX_KEY}" "" "${DESIGN_PROGID}"
  WriteRegStr SHCTX "${DESIGN_SUFFIX_KEY}" "Content Type" "${DESIGN_MIME_TYPE}"
  WriteRegStr SHCTX "${DESIGN_SUFFIX_KEY}\OpenWithProgids" "${DESIGN_PROGID}" ""
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section /o "$(SecDesktopName)" SecDesktop
  CreateShortcut "$DESKTOP\ledbuck.lnk" "$INSTDIR\ledbuck.exe"
SectionEnd

Section "-un.Program"
  Call un.WaitForLedbuckToEnd
  Delete "$SMPROGRAMS\ledbuck.lnk"
  Delete "$DESKTOP\ledbuck.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\ledbuck-design.ico"
  ; The design files' type: the ProgID, and .ledbuck while it is still ours.
  DeleteRegKey SHCTX "${DESIGN_PROGID_KEY}"
  DeleteRegValue SHCTX "${DESIGN_SUFFIX_KEY}\OpenWithProgids" "${DESIGN_PROGID}"
  DeleteRegKey /ifempty SHCTX "${DESIGN_SUFFIX_KEY}\OpenWithProgids"
  ReadRegStr $0 SHCTX "${DESIGN_SUFFIX_KEY}" ""
  ${If} $0 == "${DESIGN_PROGID}"
    DeleteRegValue SHCTX "${DESIGN_SUFFIX_KEY}" ""
    DeleteRegValue SHCTX "${DESIGN_SUFFIX_KEY}" "Content Type"
    DeleteRegKey /ifempty SHCTX "${DESIGN_SUFFIX_KEY}"
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
  SetOutPath "$TEMP" ; a folder that is the working folder cannot be removed
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Offered unticked: the settings of the user who uninstalls.
Section /o "un.$(SecSettingsName)" SecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey HKCU "${QT_FILE_DIALOG_KEY}"
  DeleteRegKey /ifempty HKCU "Software\QtProject\OrganizationDefaults"
  DeleteRegKey /ifempty HKCU "Software\QtProject"
SectionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  ; A silent uninstall keeps the settings unless asked to remove them.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemoveSettings" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
