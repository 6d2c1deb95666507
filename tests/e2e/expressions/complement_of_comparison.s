integer x = 1
integer y = 2
integer r1
integer r2
proc Main()
  r1 = ~(x > y)
  r2 = -(x < y)
  WriteLine(r1, " ", r2)
end
// The complement and the negation of a comparison are ordinary integers:
// ~(1 > 2) is -1 and -(1 < 2) is -1, so no BOOL follows them.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:-1 -1
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 71 bytes
// CHECK-NEXT:      0  data 01 00 00 00 02 00 00 00
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     16  96 01 01              ENTER 257
// CHECK-NEXT:     19  AD 00                 LDGLBB 0
// CHECK-NEXT:     21  9D                    PUSH
// CHECK-NEXT:     22  AD 04                 LDGLBB 4
// CHECK-NEXT:     24  EA                    GT
// CHECK-NEXT:     25  DA                    BNOT
// CHECK-NEXT:     26  B6 08                 STGLBB 8
// CHECK-NEXT:     28  AD 00                 LDGLBB 0
// CHECK-NEXT:     30  9D                    PUSH
// CHECK-NEXT:     31  AD 04                 LDGLBB 4
// CHECK-NEXT:     33  E9                    LT
// CHECK-NEXT:     34  DC                    NEG
// CHECK-NEXT:     35  B6 0C                 STGLBB 12
// CHECK-NEXT:     37  AD 08                 LDGLBB 8
// CHECK-NEXT:     39  A0                    PUSHVAL
// CHECK-NEXT:     40  A4                    LDLIT0
// CHECK-NEXT:     41  FA 14                 CMDX 788
// CHECK-NEXT:     43  9D                    PUSH
// CHECK-NEXT:     44  AA FF FE              ADRLOC -257
// CHECK-NEXT:     47  CD                    SWAP
// CHECK-NEXT:     48  BC FF                 STSTR 255
// CHECK-NEXT:     50  9D                    PUSH
// CHECK-NEXT:     51  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     55  BE FF                 CATSTR 255
// CHECK-NEXT:     57  9D                    PUSH
// CHECK-NEXT:     58  AD 0C                 LDGLBB 12
// CHECK-NEXT:     60  A0                    PUSHVAL
// CHECK-NEXT:     61  A4                    LDLIT0
// CHECK-NEXT:     62  FA 14                 CMDX 788
// CHECK-NEXT:     64  BE FF                 CATSTR 255
// CHECK-NEXT:     66  F8 12                 CMDX 274 Write
// CHECK-NEXT:     68  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:     70  97                    RET
