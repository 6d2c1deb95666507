integer v = 5
integer a = 3
integer b = 4
integer r1 = 0
integer r2 = 0
integer r3 = 0
integer r4 = 0
integer r5 = 0
integer r6 = 0
integer proc NonZero(integer p)
  return(p <> 0)
end
integer proc Both()
  return(a and b)
end
integer proc Twice(integer p)
  return(p * 2)
end
proc Main()
  r1 = NonZero(v)
  r2 = Both()
  r3 = Twice(a and b)
  r4 = abs(v <> 0) + max(a or b, 0)
  case a and b
    when 1
      r5 = 1
  endcase
  r6 = (a and b) in 1
  Write(v <> 0)
  WriteLine(" ", r1, " ", r2, " ", r3, " ", r4, " ", r5, " ", r6)
end
// A truth value that leaves an expression (return value, argument, operand
// word, case selector, in, Write piece) is 0 or 1; a condition is not touched.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=OUT --match-full-lines --strict-whitespace
// OUT:1 1 1 2 2 1 1
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 256 bytes
// CHECK-NEXT:      0  data 05 00 00 00 03 00 00 00
// CHECK-NEXT:      8  data 04 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     24  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     32  data 00 00 00 00
// CHECK-NEXT:L36:
// CHECK-NEXT:     36  95 04 00              PARAMS 4
// CHECK-NEXT:     39  AB 0C                 LDLOCB 12
// CHECK-NEXT:     41  D8                    BOOL
// CHECK-NEXT:     42  97                    RET
// CHECK-NEXT:L43:
// CHECK-NEXT:     43  AD 04                 LDGLBB 4
// CHECK-NEXT:     45  D3 03                 JZS -> 49
// CHECK-NEXT:     47  AD 08                 LDGLBB 8
// CHECK-NEXT:L49:
// CHECK-NEXT:     49  D8                    BOOL
// CHECK-NEXT:     50  97                    RET
// CHECK-NEXT:L51:
// CHECK-NEXT:     51  95 04 00              PARAMS 4
// CHECK-NEXT:     54  AB 0C                 LDLOCB 12
// CHECK-NEXT:     56  9D                    PUSH
// CHECK-NEXT:     57  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     59  DD                    MUL
// CHECK-NEXT:     60  97                    RET
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     61  96 01 01              ENTER 257
// CHECK-NEXT:     64  AD 00                 LDGLBB 0
// CHECK-NEXT:     66  9D                    PUSH
// CHECK-NEXT:     67  99 24 00              CALL 36
// CHECK-NEXT:     70  B6 0C                 STGLBB 12
// CHECK-NEXT:     72  99 2B 00              CALL 43
// CHECK-NEXT:     75  B6 10                 STGLBB 16
// CHECK-NEXT:     77  AD 04                 LDGLBB 4
// CHECK-NEXT:     79  D3 03                 JZS -> 83
// CHECK-NEXT:     81  AD 08                 LDGLBB 8
// CHECK-NEXT:L83:
// CHECK-NEXT:     83  D8                    BOOL
// CHECK-NEXT:     84  9D                    PUSH
// CHECK-NEXT:     85  99 33 00              CALL 51
// CHECK-NEXT:     88  B6 14                 STGLBB 20
// CHECK-NEXT:     90  AD 00                 LDGLBB 0
// CHECK-NEXT:     92  D8                    BOOL
// CHECK-NEXT:     93  D9                    ABS
// CHECK-NEXT:     94  9D                    PUSH
// CHECK-NEXT:     95  AD 04                 LDGLBB 4
// CHECK-NEXT:     97  D2 03                 JNZS -> 101
// CHECK-NEXT:     99  AD 08                 LDGLBB 8
// CHECK-NEXT:L101:
// CHECK-NEXT:    101  D8                    BOOL
// CHECK-NEXT:    102  9D                    PUSH
// CHECK-NEXT:    103  A4                    LDLIT0
// CHECK-NEXT:    104  D5                    MAX
// CHECK-NEXT:    105  E0                    ADD
// CHECK-NEXT:    106  B6 18                 STGLBB 24
// CHECK-NEXT:    108  AD 04                 LDGLBB 4
// CHECK-NEXT:    110  D3 03                 JZS -> 114
// CHECK-NEXT:    112  AD 08                 LDGLBB 8
// CHECK-NEXT:L114:
// CHECK-NEXT:    114  D8                    BOOL
// CHECK-NEXT:    115  9D                    PUSH
// CHECK-NEXT:    116  CB                    DUP
// CHECK-NEXT:    117  A5                    LDLIT1
// CHECK-NEXT:    118  F1                    EQ
// CHECK-NEXT:    119  D3 07                 JZS -> 127
// CHECK-NEXT:    121  9C                    POP
// CHECK-NEXT:    122  A5                    LDLIT1
// CHECK-NEXT:    123  B6 1C                 STGLBB 28
// CHECK-NEXT:    125  D1 02                 JMPS -> 128
// CHECK-NEXT:L127:
// CHECK-NEXT:    127  9C                    POP
// CHECK-NEXT:L128:
// CHECK-NEXT:    128  AD 04                 LDGLBB 4
// CHECK-NEXT:    130  D3 03                 JZS -> 134
// CHECK-NEXT:    132  AD 08                 LDGLBB 8
// CHECK-NEXT:L134:
// CHECK-NEXT:    134  D8                    BOOL
// CHECK-NEXT:    135  B4 FC                 STLOCB -4
// CHECK-NEXT:    137  9D                    PUSH
// CHECK-NEXT:    138  A5                    LDLIT1
// CHECK-NEXT:    139  F1                    EQ
// CHECK-NEXT:    140  B6 20                 STGLBB 32
// CHECK-NEXT:    142  AD 00                 LDGLBB 0
// CHECK-NEXT:    144  D8                    BOOL
// CHECK-NEXT:    145  A0                    PUSHVAL
// CHECK-NEXT:    146  A4                    LDLIT0
// CHECK-NEXT:    147  FA 14                 CMDX 788
// CHECK-NEXT:    149  F8 12                 CMDX 274 Write
// CHECK-NEXT:    151  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    155  9D                    PUSH
// CHECK-NEXT:    156  AA FF FE              ADRLOC -257
// CHECK-NEXT:    159  CD                    SWAP
// CHECK-NEXT:    160  BC FF                 STSTR 255
// CHECK-NEXT:    162  9D                    PUSH
// CHECK-NEXT:    163  AD 0C                 LDGLBB 12
// CHECK-NEXT:    165  A0                    PUSHVAL
// CHECK-NEXT:    166  A4                    LDLIT0
// CHECK-NEXT:    167  FA 14                 CMDX 788
// CHECK-NEXT:    169  BE FF                 CATSTR 255
// CHECK-NEXT:    171  9D                    PUSH
// CHECK-NEXT:    172  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    176  BE FF                 CATSTR 255
// CHECK-NEXT:    178  9D                    PUSH
// CHECK-NEXT:    179  AD 10                 LDGLBB 16
// CHECK-NEXT:    181  A0                    PUSHVAL
// CHECK-NEXT:    182  A4                    LDLIT0
// CHECK-NEXT:    183  FA 14                 CMDX 788
// CHECK-NEXT:    185  BE FF                 CATSTR 255
// CHECK-NEXT:    187  9D                    PUSH
// CHECK-NEXT:    188  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    192  BE FF                 CATSTR 255
// CHECK-NEXT:    194  9D                    PUSH
// CHECK-NEXT:    195  AD 14                 LDGLBB 20
// CHECK-NEXT:    197  A0                    PUSHVAL
// CHECK-NEXT:    198  A4                    LDLIT0
// CHECK-NEXT:    199  FA 14                 CMDX 788
// CHECK-NEXT:    201  BE FF                 CATSTR 255
// CHECK-NEXT:    203  9D                    PUSH
// CHECK-NEXT:    204  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    208  BE FF                 CATSTR 255
// CHECK-NEXT:    210  9D                    PUSH
// CHECK-NEXT:    211  AD 18                 LDGLBB 24
// CHECK-NEXT:    213  A0                    PUSHVAL
// CHECK-NEXT:    214  A4                    LDLIT0
// CHECK-NEXT:    215  FA 14                 CMDX 788
// CHECK-NEXT:    217  BE FF                 CATSTR 255
// CHECK-NEXT:    219  9D                    PUSH
// CHECK-NEXT:    220  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    224  BE FF                 CATSTR 255
// CHECK-NEXT:    226  9D                    PUSH
// CHECK-NEXT:    227  AD 1C                 LDGLBB 28
// CHECK-NEXT:    229  A0                    PUSHVAL
// CHECK-NEXT:    230  A4                    LDLIT0
// CHECK-NEXT:    231  FA 14                 CMDX 788
// CHECK-NEXT:    233  BE FF                 CATSTR 255
// CHECK-NEXT:    235  9D                    PUSH
// CHECK-NEXT:    236  BA 01 00 20           LDSTR " "
// CHECK-NEXT:    240  BE FF                 CATSTR 255
// CHECK-NEXT:    242  9D                    PUSH
// CHECK-NEXT:    243  AD 20                 LDGLBB 32
// CHECK-NEXT:    245  A0                    PUSHVAL
// CHECK-NEXT:    246  A4                    LDLIT0
// CHECK-NEXT:    247  FA 14                 CMDX 788
// CHECK-NEXT:    249  BE FF                 CATSTR 255
// CHECK-NEXT:    251  F8 12                 CMDX 274 Write
// CHECK-NEXT:    253  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:    255  97                    RET
