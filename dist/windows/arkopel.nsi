# SPDX-License-Identifier: GPL-3.0-or-later
# The installer of the Windows program, made by scripts/package-windows:
#   makensis -DVERSION=0.1 -DSTAGE=<portable folder> -DICON=<arkopel.ico>
#            -DFILES=<uninstall list> -DOUTFILE=<setup.exe> arkopel.nsi
# It installs the portable folder, without its people.txt: the installed program then keeps
# the register in the user's data folder. Clerks rarely have administrator rights, so it
# asks for none: started as it is, it installs for the current user alone into
# %LOCALAPPDATA%\Programs\Arkopel; started elevated ("Run as administrator"), it offers,
# and takes by default, the installation for all users into Program Files. On the command
# line /CurrentUser and /AllUsers choose (the latter only elevated), /S installs silently.
# The uninstaller removes what it installed, file by file, and never the register.
# The 64-bit installer of a 64-bit program.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Αρκοπέλ"
!define PUBLISHER "Οι δημιουργοί του Αρκοπέλ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Arkopel"

# Without elevation the installer runs with the user's own rights (RequestExecutionLevel
# user); the choice of all users is there only when it was started elevated, which
# MultiUser.nsh tells by the account type of the running process.
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Arkopel"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
# Said by the installer and the uninstaller alike, when /AllUsers is asked without elevation.
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE \
  "Για όλους τους χρήστες του υπολογιστή απαιτούνται δικαιώματα διαχειριστή: \
εκτελέστε το πρόγραμμα ως διαχειριστής."
!include "MultiUser.nsh"
# The mode page and the choice of all users for an elevated installer, as for a "Highest"
# one, while the installer itself never asks to be elevated.
!define MULTIUSER_EXECUTIONLEVEL_ALLUSERS

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1032 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1032 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1032 "FileDescription" "Εγκατάσταση του ${PRODUCT}"
VIAddVersionKey /LANG=1032 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1032 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1032 "LegalCopyright" "© 2026 ${PUBLISHER}, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

# The GPL grants rights and asks nothing of the one who only uses the program: it is shown
# for information, and "Επόμενο" goes on, as on every other page.
!define MUI_PAGE_HEADER_TEXT "Άδεια του προγράμματος"
!define MUI_PAGE_HEADER_SUBTEXT "Το ${PRODUCT} είναι ελεύθερο λογισμικό, υπό την άδεια GNU GPL."
!define MUI_LICENSEPAGE_TEXT_TOP "Πατήστε Page Down για να δείτε το υπόλοιπο κείμενο."
!define MUI_LICENSEPAGE_TEXT_BOTTOM \
  "Η άδεια δεν θέτει όρους για τη χρήση του προγράμματος: ορίζει τα δικαιώματά σας, αν το \
αντιγράψετε, το τροποποιήσετε ή το διανείμετε. Οι άδειες των βιβλιοθηκών του βρίσκονται \
στο THIRD-PARTY-NOTICES.txt."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunInstalled
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

# The texts of the mode page, which NSIS's Greek lacks (taken by the language file
# as its own).
!define MULTIUSER_TEXT_INSTALLMODE_TITLE "Τρόπος εγκατάστασης"
!define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE \
  "Επιλέξτε για ποιους χρήστες θα εγκατασταθεί το $(^NameDA)."
!define MULTIUSER_INNERTEXT_INSTALLMODE_TOP \
  "Το $(^NameDA) μπορεί να εγκατασταθεί για όλους τους χρήστες του υπολογιστή, στον φάκελο \
Program Files, ή μόνο για τον λογαριασμό σας, χωρίς δικαιώματα διαχειριστή."
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "Για όλους τους χρήστες του υπολογιστή"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "Μόνο για τον λογαριασμό μου"
!insertmacro MUI_LANGUAGE "Greek"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Το ${PRODUCT} απαιτεί Windows 64 bit."
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  # An installation for all users lives in Program Files, which only an elevated
  # uninstaller may empty.
  ${If} $MultiUser.InstallMode == "CurrentUser"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $1 == ""
      MessageBox MB_ICONSTOP "Το ${PRODUCT} είναι εγκατεστημένο για όλους τους χρήστες: η κατάργησή του \
απαιτεί δικαιώματα διαχειριστή."
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

# The finish page's "run": an elevated installer would hand its elevation on to the
# program, so then the shell starts it, as the user's own.
Function RunInstalled
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\arkopel.exe"'
  ${Else}
    Exec '"$INSTDIR\arkopel.exe"'
  ${EndIf}
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  # Everything of the portable folder but its register.
  File /r /x people.txt "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\arkopel.exe" "" "$INSTDIR\arkopel.exe" 0

  # SHCTX: HKLM for all users, HKCU for the current one, as MultiUser.nsh has set.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\arkopel.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  # The size that "Apps" shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "Συντόμευση στην επιφάνεια εργασίας" SecDesktop
  CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\arkopel.exe" "" "$INSTDIR\arkopel.exe" 0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  # Only what was installed: a people.txt put here by hand stays, as does the
  # register in the user's data folder.
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
