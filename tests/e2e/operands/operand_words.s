string g[20] = "global"
proc Main()
  integer i = 3, n
  string s[80] = "abcdef", t[10]
  n = abs(-5) + abs(i) + asc("A") + asc(s) + length("abc") + length(s)
  n = max(3, 4) + min(i, 0) + color(bright white on blue) + sizeof(s) + sizeof(g)
  t = str(255, 16) + str(i) + str(-1, 16) + str(5, 1)
  t = iif(i < 1, "a", s) + chr(65) + s[2] + s[2..4] + s[i:2] + s[0..4]
end
// Every operand word in a procedure: folded where the value is known,
// substrings with their capacities, str() and iif into one temporary.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling....
// MSG-NEXT:Note    0002  (3,18)     'n' is assigned a value but never used
// MSG-NEXT:Note    0002  (4,28)     't' is assigned a value but never used
// MSG-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 260 bytes
// CHECK-NEXT:      0  data 06 00 67 6C 6F 62 61 6C
// CHECK-NEXT:      8  data 00 00 00 00 00 00 00 00
// CHECK-NEXT:     16  data 00 00 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     22  96 68 02              ENTER 616
// CHECK-NEXT:     25  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     27  B4 FC                 STLOCB -4
// CHECK-NEXT:     29  AA A6 FF              ADRLOC -90
// CHECK-NEXT:     32  9D                    PUSH
// CHECK-NEXT:     33  BA 06 00 61 62 63 ...  LDSTR "abcdef"
// CHECK-NEXT:     42  BC 50                 STSTR 80
// CHECK-NEXT:     44  92 9A FF              INITSTR -102
// CHECK-NEXT:     47  A6 05                 LDLITBYTE 5
// CHECK-NEXT:     49  9D                    PUSH
// CHECK-NEXT:     50  AB FC                 LDLOCB -4
// CHECK-NEXT:     52  D9                    ABS
// CHECK-NEXT:     53  E0                    ADD
// CHECK-NEXT:     54  9D                    PUSH
// CHECK-NEXT:     55  A6 41                 LDLITBYTE 65
// CHECK-NEXT:     57  E0                    ADD
// CHECK-NEXT:     58  9D                    PUSH
// CHECK-NEXT:     59  AA A6 FF              ADRLOC -90
// CHECK-NEXT:     62  D6                    INC
// CHECK-NEXT:     63  D6                    INC
// CHECK-NEXT:     64  AF                    LDCHR
// CHECK-NEXT:     65  E0                    ADD
// CHECK-NEXT:     66  9D                    PUSH
// CHECK-NEXT:     67  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     69  E0                    ADD
// CHECK-NEXT:     70  9D                    PUSH
// CHECK-NEXT:     71  AA A6 FF              ADRLOC -90
// CHECK-NEXT:     74  B0                    LDLEN
// CHECK-NEXT:     75  E0                    ADD
// CHECK-NEXT:     76  B4 F8                 STLOCB -8
// CHECK-NEXT:     78  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     80  9D                    PUSH
// CHECK-NEXT:     81  A6 04                 LDLITBYTE 4
// CHECK-NEXT:     83  D5                    MAX
// CHECK-NEXT:     84  9D                    PUSH
// CHECK-NEXT:     85  AB FC                 LDLOCB -4
// CHECK-NEXT:     87  9D                    PUSH
// CHECK-NEXT:     88  A4                    LDLIT0
// CHECK-NEXT:     89  D4                    MIN
// CHECK-NEXT:     90  E0                    ADD
// CHECK-NEXT:     91  9D                    PUSH
// CHECK-NEXT:     92  A6 1F                 LDLITBYTE 31
// CHECK-NEXT:     94  E0                    ADD
// CHECK-NEXT:     95  9D                    PUSH
// CHECK-NEXT:     96  A6 50                 LDLITBYTE 80
// CHECK-NEXT:     98  E0                    ADD
// CHECK-NEXT:     99  9D                    PUSH
// CHECK-NEXT:    100  A6 14                 LDLITBYTE 20
// CHECK-NEXT:    102  E0                    ADD
// CHECK-NEXT:    103  B4 F8                 STLOCB -8
// CHECK-NEXT:    105  AA 9A FF              ADRLOC -102
// CHECK-NEXT:    108  9D                    PUSH
// CHECK-NEXT:    109  BA 02 00 66 66        LDSTR "ff"
// CHECK-NEXT:    114  9D                    PUSH
// CHECK-NEXT:    115  AA 99 FE              ADRLOC -359
// CHECK-NEXT:    118  CD                    SWAP
// CHECK-NEXT:    119  BC FF                 STSTR 255
// CHECK-NEXT:    121  9D                    PUSH
// CHECK-NEXT:    122  AA 98 FD              ADRLOC -616
// CHECK-NEXT:    125  9D                    PUSH
// CHECK-NEXT:    126  AB FC                 LDLOCB -4
// CHECK-NEXT:    128  A0                    PUSHVAL
// CHECK-NEXT:    129  A4                    LDLIT0
// CHECK-NEXT:    130  9F                    PUSHINT
// CHECK-NEXT:    131  FA 0C                 CMDX 780 Str
// CHECK-NEXT:    133  BE FF                 CATSTR 255
// CHECK-NEXT:    135  9D                    PUSH
// CHECK-NEXT:    136  BA 08 00 66 66 66 ...  LDSTR "ffffffff"
// CHECK-NEXT:    147  BE FF                 CATSTR 255
// CHECK-NEXT:    149  9D                    PUSH
// CHECK-NEXT:    150  BA 00 00              LDSTR ""
// CHECK-NEXT:    153  BE FF                 CATSTR 255
// CHECK-NEXT:    155  BC 0A                 STSTR 10
// CHECK-NEXT:    157  AA 9A FF              ADRLOC -102
// CHECK-NEXT:    160  9D                    PUSH
// CHECK-NEXT:    161  AB FC                 LDLOCB -4
// CHECK-NEXT:    163  9D                    PUSH
// CHECK-NEXT:    164  A5                    LDLIT1
// CHECK-NEXT:    165  E9                    LT
// CHECK-NEXT:    166  D3 07                 JZS -> 174
// CHECK-NEXT:    168  BA 01 00 61           LDSTR "a"
// CHECK-NEXT:    172  D1 04                 JMPS -> 177
// CHECK-NEXT:L174:
// CHECK-NEXT:    174  AA A6 FF              ADRLOC -90
// CHECK-NEXT:L177:
// CHECK-NEXT:    177  9D                    PUSH
// CHECK-NEXT:    178  AA 99 FE              ADRLOC -359
// CHECK-NEXT:    181  CD                    SWAP
// CHECK-NEXT:    182  BC FF                 STSTR 255
// CHECK-NEXT:    184  9D                    PUSH
// CHECK-NEXT:    185  A6 41                 LDLITBYTE 65
// CHECK-NEXT:    187  C1 FF                 CATCHR 255
// CHECK-NEXT:    189  9D                    PUSH
// CHECK-NEXT:    190  AA A6 FF              ADRLOC -90
// CHECK-NEXT:    193  9D                    PUSH
// CHECK-NEXT:    194  A6 02                 LDLITBYTE 2
// CHECK-NEXT:    196  9D                    PUSH
// CHECK-NEXT:    197  91                    PUSH1
// CHECK-NEXT:    198  AA 96 FE              ADRLOC -362
// CHECK-NEXT:    201  C2 01                 SUBSTR 1
// CHECK-NEXT:    203  BE FF                 CATSTR 255
// CHECK-NEXT:    205  9D                    PUSH
// CHECK-NEXT:    206  AA A6 FF              ADRLOC -90
// CHECK-NEXT:    209  9D                    PUSH
// CHECK-NEXT:    210  A6 02                 LDLITBYTE 2
// CHECK-NEXT:    212  9D                    PUSH
// CHECK-NEXT:    213  A6 03                 LDLITBYTE 3
// CHECK-NEXT:    215  9D                    PUSH
// CHECK-NEXT:    216  AA 91 FE              ADRLOC -367
// CHECK-NEXT:    219  C2 03                 SUBSTR 3
// CHECK-NEXT:    221  BE FF                 CATSTR 255
// CHECK-NEXT:    223  9D                    PUSH
// CHECK-NEXT:    224  AA A6 FF              ADRLOC -90
// CHECK-NEXT:    227  9D                    PUSH
// CHECK-NEXT:    228  AB FC                 LDLOCB -4
// CHECK-NEXT:    230  9D                    PUSH
// CHECK-NEXT:    231  A6 02                 LDLITBYTE 2
// CHECK-NEXT:    233  9D                    PUSH
// CHECK-NEXT:    234  AA 3F FE              ADRLOC -449
// CHECK-NEXT:    237  C2 50                 SUBSTR 80
// CHECK-NEXT:    239  BE FF                 CATSTR 255
// CHECK-NEXT:    241  9D                    PUSH
// CHECK-NEXT:    242  AA A6 FF              ADRLOC -90
// CHECK-NEXT:    245  9D                    PUSH
// CHECK-NEXT:    246  90                    PUSH0
// CHECK-NEXT:    247  A6 05                 LDLITBYTE 5
// CHECK-NEXT:    249  9D                    PUSH
// CHECK-NEXT:    250  AA 3D FE              ADRLOC -451
// CHECK-NEXT:    253  C2 00                 SUBSTR 0
// CHECK-NEXT:    255  BE FF                 CATSTR 255
// CHECK-NEXT:    257  BC 0A                 STSTR 10
// CHECK-NEXT:    259  97                    RET
