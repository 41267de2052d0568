; corecalc's Windows installer (NSIS 3, Unicode, Simplified Chinese).
; makensis -INPUTCHARSET UTF8 -DVERSION=x.y -DSTAGE=<folder of the zip>
;          -DFILES=<files.nsh listing STAGE> -DOUTFILE=<setup.exe> corecalc.nsi
; A 64-bit installer for a 64-bit program (it also runs under a Wine without
; 32-bit support, where the checks run).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define APP_NAME "铁芯计算系统"
!define APP_KEY "corecalc"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define FILE_CLASS "corecalc.design"

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\corecalc"
InstallDirRegKey HKLM "Software\${APP_KEY}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "corecalc"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\corecalc.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行${APP_NAME}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; INSTALL_FILES and UNINSTALL_FILES, generated from the staged folder so the
; uninstaller removes exactly what was installed.
!include "${FILES}"

Function .onInit
    SetRegView 64
FunctionEnd

Section "install"
    SetShellVarContext all
    !insertmacro INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${APP_NAME}"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk" "$INSTDIR\corecalc.exe"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}\使用说明.lnk" "$INSTDIR\使用说明.txt"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}\卸载${APP_NAME}.lnk" "$INSTDIR\uninstall.exe"

    ; Design files open in corecalc on a double-click.
    WriteRegStr HKCR ".corecalc" "" "${FILE_CLASS}"
    WriteRegStr HKCR "${FILE_CLASS}" "" "${APP_NAME}设计文件"
    WriteRegStr HKCR "${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\corecalc.exe,0"
    WriteRegStr HKCR "${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\corecalc.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKLM "Software\${APP_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "corecalc"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corecalc.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "-un.program"
    SetShellVarContext all
    !insertmacro UNINSTALL_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk"
    Delete "$SMPROGRAMS\${APP_NAME}\使用说明.lnk"
    Delete "$SMPROGRAMS\${APP_NAME}\卸载${APP_NAME}.lnk"
    RMDir "$SMPROGRAMS\${APP_NAME}"

    ; The extension is released only while it still names our file type.
    ReadRegStr $0 HKCR ".corecalc" ""
    ${If} $0 == "${FILE_CLASS}"
        DeleteRegKey HKCR ".corecalc"
    ${EndIf}
    DeleteRegKey HKCR "${FILE_CLASS}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    DeleteRegKey HKLM "Software\${APP_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The user's recovery copies of unsaved designs and settings (recent files,
; folders, names typed last). Kept unless the user ticks the box: a
; recovery copy may be the only copy of work not yet saved.
Section /o "un.删除本用户的恢复文件和设置" SecUserData
    SetShellVarContext current
    RMDir /r "$LOCALAPPDATA\corecalc"
    DeleteRegKey HKCU "Software\corecalc"
SectionEnd

; After the sections: it names their index.
Function un.onInit
    SetRegView 64
    ; A silent uninstall keeps the user's data unless told otherwise.
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/REMOVEUSERDATA" $R1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecUserData} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecUserData} "未保存设计的恢复副本、最近打开的文件和记住的设置。恢复副本可能是未保存工作的唯一副本。"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
