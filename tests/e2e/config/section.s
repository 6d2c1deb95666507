// A configuration section: the output is a configuration macro file whose
// settings are the defaults with the section's values.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines
config
  constant wide = 4
  TabWidth = wide
  MouseBlockType = _COLUMN_
  KbdPath = "c:/keys"
  DefaultExt = "S UI"
  BackupExt = ".old"
  ShowLineNumbers = 1
  LeftHandedMouse = 1
endconfig
// CONSOLE:Compiling....
// CONSOLE-NEXT:Warning 1108  (15,3)     'LeftHandedMouse' not used in the Win32 version. Instead, use the Windows Control Panel to set this option
// CONSOLE-NEXT:Writing output to file '{{.*}}/prog.mac'
// CHECK:File: prog.mac (3991 bytes)
// CHECK-NEXT:File kind: 1 (configuration macro file or settings file)
// CHECK-NEXT:Entry points: Main none, WhenLoaded none, WhenPurged none, MainMenu none
// CHECK-NEXT:Segments (size, offset):
// CHECK-NEXT:  key tables       0      0
// CHECK-NEXT:  publics          4      0
// CHECK-NEXT:  code             0      4
// CHECK-NEXT:  text block       0      0
// CHECK:Settings:
// CHECK-NEXT:  string  0 HelpFile = "qpehelp"
// CHECK:  string 11 FindOptions = "I"
// CHECK:  string 14 KbdPath = "c:/keys\x5C"
// CHECK-NEXT:  string 15 DefaultExt = "s ui"
// CHECK:  string 20 BackupExt = ".old"
// CHECK:  integer 142 MouseBlockType = 3
// CHECK:  integer 153 ShowLineNumbers = 1
// CHECK-NEXT:  integer 154 StatusLineFillChar = 32
// CHECK-NEXT:  integer 155 TabWidth = 4
// CHECK:  integer 189 ThousandsSeparator = 44
// CHECK-NEXT:Nothing follows the area: no text block, key tables or code
