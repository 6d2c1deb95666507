integer g = 5
string gs[4] = "ab"
constant K = 3
proc Main()
  integer i
  string s[10]
  i = g * K + 1
  s = gs + str(i) + str(255, 16)
  if i in 1, 3..5
    i = (1 + 2) * 3 - 7 / 0
  endif
end
// Folding, peepholes, concatenation into one temporary, and `in` with a
// value and a range threaded into the `if`.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling....
// MSG-NEXT:Warning 1103  (11,3)     Division by zero
// MSG-NEXT:Note    0002  (6,10)     's' is assigned a value but never used
// CHECK:Code: 95 bytes
// CHECK-NEXT:      0  data 05 00 00 00 02 00 61 62
// CHECK-NEXT:      8  data 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     10  96 12 02              ENTER 530
// CHECK-NEXT:     13  92 F0 FF              INITSTR -16
// CHECK-NEXT:     16  AD 00                 LDGLBB 0
// CHECK-NEXT:     18  9D                    PUSH
// CHECK-NEXT:     19  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     21  DD                    MUL
// CHECK-NEXT:     22  D6                    INC
// CHECK-NEXT:     23  B4 FC                 STLOCB -4
// CHECK-NEXT:     25  AA F0 FF              ADRLOC -16
// CHECK-NEXT:     28  9D                    PUSH
// CHECK-NEXT:     29  AE 04 00              ADRGLB 4
// CHECK-NEXT:     32  9D                    PUSH
// CHECK-NEXT:     33  AA EF FE              ADRLOC -273
// CHECK-NEXT:     36  CD                    SWAP
// CHECK-NEXT:     37  BC FF                 STSTR 255
// CHECK-NEXT:     39  9D                    PUSH
// CHECK-NEXT:     40  AA EE FD              ADRLOC -530
// CHECK-NEXT:     43  9D                    PUSH
// CHECK-NEXT:     44  AB FC                 LDLOCB -4
// CHECK-NEXT:     46  A0                    PUSHVAL
// CHECK-NEXT:     47  A4                    LDLIT0
// CHECK-NEXT:     48  9F                    PUSHINT
// CHECK-NEXT:     49  FA 0C                 CMDX 780 Str
// CHECK-NEXT:     51  BE FF                 CATSTR 255
// CHECK-NEXT:     53  9D                    PUSH
// CHECK-NEXT:     54  BA 02 00 66 66        LDSTR "ff"
// CHECK-NEXT:     59  BE FF                 CATSTR 255
// CHECK-NEXT:     61  BC 0A                 STSTR 10
// CHECK-NEXT:     63  AB FC                 LDLOCB -4
// CHECK-NEXT:     65  B4 EC                 STLOCB -20
// CHECK-NEXT:     67  9D                    PUSH
// CHECK-NEXT:     68  A5                    LDLIT1
// CHECK-NEXT:     69  F1                    EQ
// CHECK-NEXT:     70  D2 13                 JNZS -> 90
// CHECK-NEXT:     72  AB EC                 LDLOCB -20
// CHECK-NEXT:     74  9D                    PUSH
// CHECK-NEXT:     75  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     77  E9                    LT
// CHECK-NEXT:     78  DB                    NOT
// CHECK-NEXT:     79  D3 0E                 JZS -> 94
// CHECK-NEXT:     81  A6 05                 LDLITBYTE 5
// CHECK-NEXT:     83  9D                    PUSH
// CHECK-NEXT:     84  AB EC                 LDLOCB -20
// CHECK-NEXT:     86  E9                    LT
// CHECK-NEXT:     87  DB                    NOT
// CHECK-NEXT:     88  D3 05                 JZS -> 94
// CHECK-NEXT:L90:
// CHECK-NEXT:     90  A6 09                 LDLITBYTE 9
// CHECK-NEXT:     92  B4 FC                 STLOCB -4
// CHECK-NEXT:L94:
// CHECK-NEXT:     94  97                    RET
