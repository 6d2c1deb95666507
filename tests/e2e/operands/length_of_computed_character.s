integer k = 43915
integer r1 = 0
integer r2 = 0
integer r3 = 0
proc Main()
  r1 = length(chr(k & 127)) <> 0
  r2 = length(chr(k & 127)) + 1
  r3 = length(chr(k & 127)) - 0
  WriteLine(r1, " ", r2, " ", r3)
end
// The length of a computed character is the literal 1 after the character's
// code: pushing it keeps the literal, so <> 0, + 1 and - 0 after it are right.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:1 2 1
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 98 bytes
// CHECK-NEXT:      0  data 8B AB 00 00 00 00 00 00
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     16  96 01 01              ENTER 257
// CHECK-NEXT:     19  AD 00                 LDGLBB 0
// CHECK-NEXT:     21  9D                    PUSH
// CHECK-NEXT:     22  A6 7F                 LDLITBYTE 127
// CHECK-NEXT:     24  E2                    BAND
// CHECK-NEXT:     25  A5                    LDLIT1
// CHECK-NEXT:     26  D8                    BOOL
// CHECK-NEXT:     27  B6 04                 STGLBB 4
// CHECK-NEXT:     29  AD 00                 LDGLBB 0
// CHECK-NEXT:     31  9D                    PUSH
// CHECK-NEXT:     32  A6 7F                 LDLITBYTE 127
// CHECK-NEXT:     34  E2                    BAND
// CHECK-NEXT:     35  A5                    LDLIT1
// CHECK-NEXT:     36  D6                    INC
// CHECK-NEXT:     37  B6 08                 STGLBB 8
// CHECK-NEXT:     39  AD 00                 LDGLBB 0
// CHECK-NEXT:     41  9D                    PUSH
// CHECK-NEXT:     42  A6 7F                 LDLITBYTE 127
// CHECK-NEXT:     44  E2                    BAND
// CHECK-NEXT:     45  A5                    LDLIT1
// CHECK-NEXT:     46  B6 0C                 STGLBB 12
// CHECK-NEXT:     48  AD 04                 LDGLBB 4
// CHECK-NEXT:     50  A0                    PUSHVAL
// CHECK-NEXT:     51  A4                    LDLIT0
// CHECK-NEXT:     52  FA 14                 CMDX 788
// CHECK-NEXT:     54  9D                    PUSH
// CHECK-NEXT:     55  AA FF FE              ADRLOC -257
// CHECK-NEXT:     58  CD                    SWAP
// CHECK-NEXT:     59  BC FF                 STSTR 255
// CHECK-NEXT:     61  9D                    PUSH
// CHECK-NEXT:     62  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     66  BE FF                 CATSTR 255
// CHECK-NEXT:     68  9D                    PUSH
// CHECK-NEXT:     69  AD 08                 LDGLBB 8
// CHECK-NEXT:     71  A0                    PUSHVAL
// CHECK-NEXT:     72  A4                    LDLIT0
// CHECK-NEXT:     73  FA 14                 CMDX 788
// CHECK-NEXT:     75  BE FF                 CATSTR 255
// CHECK-NEXT:     77  9D                    PUSH
// CHECK-NEXT:     78  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     82  BE FF                 CATSTR 255
// CHECK-NEXT:     84  9D                    PUSH
// CHECK-NEXT:     85  AD 0C                 LDGLBB 12
// CHECK-NEXT:     87  A0                    PUSHVAL
// CHECK-NEXT:     88  A4                    LDLIT0
// CHECK-NEXT:     89  FA 14                 CMDX 788
// CHECK-NEXT:     91  BE FF                 CATSTR 255
// CHECK-NEXT:     93  F8 12                 CMDX 274 Write
// CHECK-NEXT:     95  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:     97  97                    RET
