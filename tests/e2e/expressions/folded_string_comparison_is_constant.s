integer v = 7
integer r1 = 0
integer r2 = 0
integer r3 = 0
integer r4 = 0
integer r5 = 0
proc Main()
  r1 = v
  r1 = ("a" < "b") + 0
  r2 = ("a" < "b") + 1
  r3 = 0 - ("b" < "a")
  r4 = ("b" < "a") <> 0
  r5 = ("b" < "a") == 0
  WriteLine(r1, " ", r2, " ", r3, " ", r4, " ", r5)
end
// A comparison of two constant strings folds to a constant 0/1 that the
// push and the shortcuts of + - <> == 0 that follow keep.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:1 2 0 0 1
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 129 bytes
// CHECK-NEXT:      0  data 07 00 00 00 00 00 00 00
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     24  96 01 01              ENTER 257
// CHECK-NEXT:     27  AD 00                 LDGLBB 0
// CHECK-NEXT:     29  B6 04                 STGLBB 4
// CHECK-NEXT:     31  A5                    LDLIT1
// CHECK-NEXT:     32  B6 04                 STGLBB 4
// CHECK-NEXT:     34  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     36  B6 08                 STGLBB 8
// CHECK-NEXT:     38  A4                    LDLIT0
// CHECK-NEXT:     39  B6 0C                 STGLBB 12
// CHECK-NEXT:     41  A4                    LDLIT0
// CHECK-NEXT:     42  B6 10                 STGLBB 16
// CHECK-NEXT:     44  A5                    LDLIT1
// CHECK-NEXT:     45  B6 14                 STGLBB 20
// CHECK-NEXT:     47  AD 04                 LDGLBB 4
// CHECK-NEXT:     49  A0                    PUSHVAL
// CHECK-NEXT:     50  A4                    LDLIT0
// CHECK-NEXT:     51  FA 14                 CMDX 788
// CHECK-NEXT:     53  9D                    PUSH
// CHECK-NEXT:     54  AA FF FE              ADRLOC -257
// CHECK-NEXT:     57  CD                    SWAP
// CHECK-NEXT:     58  BC FF                 STSTR 255
// CHECK-NEXT:     60  9D                    PUSH
// CHECK-NEXT:     61  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     65  BE FF                 CATSTR 255
// CHECK-NEXT:     67  9D                    PUSH
// CHECK-NEXT:     68  AD 08                 LDGLBB 8
// CHECK-NEXT:     70  A0                    PUSHVAL
// CHECK-NEXT:     71  A4                    LDLIT0
// CHECK-NEXT:     72  FA 14                 CMDX 788
// CHECK-NEXT:     74  BE FF                 CATSTR 255
// CHECK-NEXT:     76  9D                    PUSH
// CHECK-NEXT:     77  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     81  BE FF                 CATSTR 255
// CHECK-NEXT:     83  9D                    PUSH
// CHECK-NEXT:     84  AD 0C                 LDGLBB 12
// CHECK-NEXT:     86  A0                    PUSHVAL
// CHECK-NEXT:     87  A4                    LDLIT0
// CHECK-NEXT:     88  FA 14                 CMDX 788
// CHECK-NEXT:     90  BE FF                 CATSTR 255
// CHECK-NEXT:     92  9D                    PUSH
// CHECK-NEXT:     93  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     97  BE FF                 CATSTR 255
// CHECK-NEXT:     99  9D                    PUSH
// CHECK-NEXT:    100  AD 10                 LDGLBB 16
// CHECK-NEXT:    102  A0                    PUSHVAL
// CHECK-NEXT:    103  A4                    LDLIT0
// CHECK-NEXT:    104  FA 14                 CMDX 788
// CHECK-NEXT:    106  BE FF                 CATSTR 255
// CHECK-NEXT:    108  9D                    PUSH
// CHECK-NEXT:    109  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    113  BE FF                 CATSTR 255
// CHECK-NEXT:    115  9D                    PUSH
// CHECK-NEXT:    116  AD 14                 LDGLBB 20
// CHECK-NEXT:    118  A0                    PUSHVAL
// CHECK-NEXT:    119  A4                    LDLIT0
// CHECK-NEXT:    120  FA 14                 CMDX 788
// CHECK-NEXT:    122  BE FF                 CATSTR 255
// CHECK-NEXT:    124  F8 12                 CMDX 274 Write
// CHECK-NEXT:    126  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:    128  97                    RET
