string e[1] = ""
string f[8] = "abc"
integer x = 0
integer r1 = 0
integer r2 = 0
integer r3 = 0
proc Main()
  case chr(0)
    when e
      r1 = 1
  endcase
  r2 = chr(x) in f[4]
  r3 = chr(x) in f[5:1], "b"
  WriteLine(r1, " ", r2, " ", r3)
end
// A character meets a string variable or substring as a string, never as
// the byte after its length word: an empty one matches no character.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:0 0 0
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 174 bytes
// CHECK-NEXT:      0  data 00 00 00 03 00 61 62 63
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     24  data 00 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     29  96 01 01              ENTER 257
// CHECK-NEXT:     32  90                    PUSH0
// CHECK-NEXT:     33  CB                    DUP
// CHECK-NEXT:     34  AE 00 00              ADRGLB 0
// CHECK-NEXT:     37  CD                    SWAP
// CHECK-NEXT:     38  9D                    PUSH
// CHECK-NEXT:     39  AA FD FF              ADRLOC -3
// CHECK-NEXT:     42  CD                    SWAP
// CHECK-NEXT:     43  BF 01                 STCHR 1
// CHECK-NEXT:     45  CD                    SWAP
// CHECK-NEXT:     46  F3                    SEQ
// CHECK-NEXT:     47  D3 07                 JZS -> 55
// CHECK-NEXT:     49  9C                    POP
// CHECK-NEXT:     50  A5                    LDLIT1
// CHECK-NEXT:     51  B6 11                 STGLBB 17
// CHECK-NEXT:     53  D1 02                 JMPS -> 56
// CHECK-NEXT:L55:
// CHECK-NEXT:     55  9C                    POP
// CHECK-NEXT:L56:
// CHECK-NEXT:     56  AD 0D                 LDGLBB 13
// CHECK-NEXT:     58  B4 FC                 STLOCB -4
// CHECK-NEXT:     60  9D                    PUSH
// CHECK-NEXT:     61  AE 03 00              ADRGLB 3
// CHECK-NEXT:     64  9D                    PUSH
// CHECK-NEXT:     65  A6 04                 LDLITBYTE 4
// CHECK-NEXT:     67  9D                    PUSH
// CHECK-NEXT:     68  91                    PUSH1
// CHECK-NEXT:     69  AA F9 FF              ADRLOC -7
// CHECK-NEXT:     72  C2 01                 SUBSTR 1
// CHECK-NEXT:     74  CD                    SWAP
// CHECK-NEXT:     75  9D                    PUSH
// CHECK-NEXT:     76  AA F6 FF              ADRLOC -10
// CHECK-NEXT:     79  CD                    SWAP
// CHECK-NEXT:     80  BF 01                 STCHR 1
// CHECK-NEXT:     82  CD                    SWAP
// CHECK-NEXT:     83  F3                    SEQ
// CHECK-NEXT:     84  B6 15                 STGLBB 21
// CHECK-NEXT:     86  AD 0D                 LDGLBB 13
// CHECK-NEXT:     88  B4 FC                 STLOCB -4
// CHECK-NEXT:     90  9D                    PUSH
// CHECK-NEXT:     91  AE 03 00              ADRGLB 3
// CHECK-NEXT:     94  9D                    PUSH
// CHECK-NEXT:     95  A6 05                 LDLITBYTE 5
// CHECK-NEXT:     97  9D                    PUSH
// CHECK-NEXT:     98  91                    PUSH1
// CHECK-NEXT:     99  AA F9 FF              ADRLOC -7
// CHECK-NEXT:    102  C2 01                 SUBSTR 1
// CHECK-NEXT:    104  CD                    SWAP
// CHECK-NEXT:    105  9D                    PUSH
// CHECK-NEXT:    106  AA F6 FF              ADRLOC -10
// CHECK-NEXT:    109  CD                    SWAP
// CHECK-NEXT:    110  BF 01                 STCHR 1
// CHECK-NEXT:    112  CD                    SWAP
// CHECK-NEXT:    113  F3                    SEQ
// CHECK-NEXT:    114  D2 07                 JNZS -> 122
// CHECK-NEXT:    116  AB FC                 LDLOCB -4
// CHECK-NEXT:    118  9D                    PUSH
// CHECK-NEXT:    119  A6 62                 LDLITBYTE 98
// CHECK-NEXT:    121  F1                    EQ
// CHECK-NEXT:L122:
// CHECK-NEXT:    122  B6 19                 STGLBB 25
// CHECK-NEXT:    124  AD 11                 LDGLBB 17
// CHECK-NEXT:    126  A0                    PUSHVAL
// CHECK-NEXT:    127  A4                    LDLIT0
// CHECK-NEXT:    128  FA 14                 CMDX 788
// CHECK-NEXT:    130  9D                    PUSH
// CHECK-NEXT:    131  AA FF FE              ADRLOC -257
// CHECK-NEXT:    134  CD                    SWAP
// CHECK-NEXT:    135  BC FF                 STSTR 255
// CHECK-NEXT:    137  9D                    PUSH
// CHECK-NEXT:    138  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    142  BE FF                 CATSTR 255
// CHECK-NEXT:    144  9D                    PUSH
// CHECK-NEXT:    145  AD 15                 LDGLBB 21
// CHECK-NEXT:    147  A0                    PUSHVAL
// CHECK-NEXT:    148  A4                    LDLIT0
// CHECK-NEXT:    149  FA 14                 CMDX 788
// CHECK-NEXT:    151  BE FF                 CATSTR 255
// CHECK-NEXT:    153  9D                    PUSH
// CHECK-NEXT:    154  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    158  BE FF                 CATSTR 255
// CHECK-NEXT:    160  9D                    PUSH
// CHECK-NEXT:    161  AD 19                 LDGLBB 25
// CHECK-NEXT:    163  A0                    PUSHVAL
// CHECK-NEXT:    164  A4                    LDLIT0
// CHECK-NEXT:    165  FA 14                 CMDX 788
// CHECK-NEXT:    167  BE FF                 CATSTR 255
// CHECK-NEXT:    169  F8 12                 CMDX 274 Write
// CHECK-NEXT:    171  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:    173  97                    RET
