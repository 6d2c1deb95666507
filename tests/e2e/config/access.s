// Query, Set and Toggle compile to the configuration instructions, or to
// the commands that serve a variable.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines
// CONSOLE:Warning 1108  (17,15)    'MaxEMS' not used in the Win32 version. {{$}}
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
public proc Setup()
  integer width
  width = Query(TabWidth)
  Set(TabWidth, width + 1)
  Toggle(Insert)
  Set(FontName, "Courier")
  EditFile(Query(HelpFile))
  Set(Attr, Query(Attr) + 1)
  Write(Query(BlockBegLine))
  Write(Query(MaxEMS))
end
// CHECK:Setup:
// CHECK-NEXT:      0  96 06 02              ENTER 518
// CHECK-NEXT:      3  C6 9B                 CFGGETINT 155
// CHECK-NEXT:      5  B4 FC                 STLOCB -4
// CHECK-NEXT:      7  AB FC                 LDLOCB -4
// CHECK-NEXT:      9  D6                    INC
// CHECK-NEXT:     10  C8 9B                 CFGSETINT 155
// CHECK-NEXT:     12  CA 95                 CFGTOGGLE 149
// CHECK-NEXT:     14  BA 07 00 43 6F 75 ...  LDSTR "Courier"
// CHECK-NEXT:     24  C9 17                 CFGSETSTR 23
// CHECK-NEXT:     26  AA FB FE              ADRLOC -261
// CHECK-NEXT:     29  9D                    PUSH
// CHECK-NEXT:     30  C7 00                 CFGGETSTR 0
// CHECK-NEXT:     32  BC FF                 STSTR 255
// CHECK-NEXT:     34  A2 FA FD FF           PUSHBUF -518, 255
// CHECK-NEXT:     38  A4                    LDLIT0
// CHECK-NEXT:     39  9F                    PUSHINT
// CHECK-NEXT:     40  F8 B3                 CMDX 435 EditFile+
// CHECK-NEXT:     42  F9 03                 CMDX 515
// CHECK-NEXT:     44  D6                    INC
// CHECK-NEXT:     45  9F                    PUSHINT
// CHECK-NEXT:     46  F9 02                 CMDX 514
// CHECK-NEXT:     48  FA 1C                 CMDX 796
// CHECK-NEXT:     50  A0                    PUSHVAL
// CHECK-NEXT:     51  A4                    LDLIT0
// CHECK-NEXT:     52  FA 14                 CMDX 788
// CHECK-NEXT:     54  F8 12                 CMDX 274 Write
// CHECK-NEXT:     56  A4                    LDLIT0
// CHECK-NEXT:     57  A0                    PUSHVAL
// CHECK-NEXT:     58  A4                    LDLIT0
// CHECK-NEXT:     59  FA 14                 CMDX 788
// CHECK-NEXT:     61  F8 12                 CMDX 274 Write
// CHECK-NEXT:     63  97                    RET
