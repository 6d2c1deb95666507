integer n = 0
string s[20] = "ab"
proc Main()
  Write(str(n) == "0" and s + "cd" == "abcd")
  WriteLine(s)
end
// A concatenation appends in place only to its own fresh temporary: after
// str() in an earlier operand, s is still copied first and stays "ab".
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:1ab
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 89 bytes
// CHECK-NEXT:      0  data 00 00 00 00 02 00 61 62
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     24  data 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     26  96 02 02              ENTER 514
// CHECK-NEXT:     29  AA FF FE              ADRLOC -257
// CHECK-NEXT:     32  9D                    PUSH
// CHECK-NEXT:     33  AD 00                 LDGLBB 0
// CHECK-NEXT:     35  A0                    PUSHVAL
// CHECK-NEXT:     36  A4                    LDLIT0
// CHECK-NEXT:     37  9F                    PUSHINT
// CHECK-NEXT:     38  FA 0C                 CMDX 780 Str
// CHECK-NEXT:     40  9D                    PUSH
// CHECK-NEXT:     41  BA 01 00 30           LDSTR "0"
// CHECK-NEXT:     45  F3                    SEQ
// CHECK-NEXT:     46  D3 1C                 JZS -> 75
// CHECK-NEXT:     48  AE 04 00              ADRGLB 4
// CHECK-NEXT:     51  9D                    PUSH
// CHECK-NEXT:     52  AA FE FD              ADRLOC -514
// CHECK-NEXT:     55  CD                    SWAP
// CHECK-NEXT:     56  BC FF                 STSTR 255
// CHECK-NEXT:     58  9D                    PUSH
// CHECK-NEXT:     59  BA 02 00 63 64        LDSTR "cd"
// CHECK-NEXT:     64  BE FF                 CATSTR 255
// CHECK-NEXT:     66  9D                    PUSH
// CHECK-NEXT:     67  BA 04 00 61 62 63 ...  LDSTR "abcd"
// CHECK-NEXT:     74  F3                    SEQ
// CHECK-NEXT:L75:
// CHECK-NEXT:     75  A0                    PUSHVAL
// CHECK-NEXT:     76  A4                    LDLIT0
// CHECK-NEXT:     77  FA 14                 CMDX 788
// CHECK-NEXT:     79  F8 12                 CMDX 274 Write
// CHECK-NEXT:     81  AE 04 00              ADRGLB 4
// CHECK-NEXT:     84  F8 12                 CMDX 274 Write
// CHECK-NEXT:     86  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:     88  97                    RET
