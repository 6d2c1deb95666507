string s[10] = ""
string t[10] = ""
integer n = 255
proc Main()
  s = str(255, 0)
  t = str(n, 0)
  WriteLine(s, " ", t)
end
// str(n, 0) converts with base 10, as the run-time conversion does.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:255 255
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 88 bytes
// CHECK-NEXT:      0  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     24  data FF 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     28  96 01 01              ENTER 257
// CHECK-NEXT:     31  AE 00 00              ADRGLB 0
// CHECK-NEXT:     34  9D                    PUSH
// CHECK-NEXT:     35  BA 03 00 32 35 35     LDSTR "255"
// CHECK-NEXT:     41  BC 0A                 STSTR 10
// CHECK-NEXT:     43  AE 0C 00              ADRGLB 12
// CHECK-NEXT:     46  9D                    PUSH
// CHECK-NEXT:     47  AA FF FE              ADRLOC -257
// CHECK-NEXT:     50  9D                    PUSH
// CHECK-NEXT:     51  AD 18                 LDGLBB 24
// CHECK-NEXT:     53  A0                    PUSHVAL
// CHECK-NEXT:     54  A4                    LDLIT0
// CHECK-NEXT:     55  9F                    PUSHINT
// CHECK-NEXT:     56  FA 0C                 CMDX 780 Str
// CHECK-NEXT:     58  BC 0A                 STSTR 10
// CHECK-NEXT:     60  AE 00 00              ADRGLB 0
// CHECK-NEXT:     63  9D                    PUSH
// CHECK-NEXT:     64  AA FF FE              ADRLOC -257
// CHECK-NEXT:     67  CD                    SWAP
// CHECK-NEXT:     68  BC FF                 STSTR 255
// CHECK-NEXT:     70  9D                    PUSH
// CHECK-NEXT:     71  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     75  BE FF                 CATSTR 255
// CHECK-NEXT:     77  9D                    PUSH
// CHECK-NEXT:     78  AE 0C 00              ADRGLB 12
// CHECK-NEXT:     81  BE FF                 CATSTR 255
// CHECK-NEXT:     83  F8 12                 CMDX 274 Write
// CHECK-NEXT:     85  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:     87  97                    RET
