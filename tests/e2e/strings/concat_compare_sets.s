proc Main()
  integer i = 66, b
  string s[10] = "abc"
  b = "ab" + "cd" == "abcd"
  b = chr(i) < s
  b = s >= chr(i)
  b = chr(i) in "a".."cd", "B"
  s = chrset("~a-c") + tabset("1 9")
end
// Constant concatenation and comparison fold; a character computed at run
// time meets a string through a one-character temporary, keeping the order
// of the operands; sets concatenate as constants.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling....
// MSG-NEXT:Note    0002  (2,19)     'b' is assigned a value but never used
// MSG-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 168 bytes
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      0  96 1B 00              ENTER 27
// CHECK-NEXT:      3  A6 42                 LDLITBYTE 66
// CHECK-NEXT:      5  B4 FC                 STLOCB -4
// CHECK-NEXT:      7  AA EC FF              ADRLOC -20
// CHECK-NEXT:     10  9D                    PUSH
// CHECK-NEXT:     11  BA 03 00 61 62 63     LDSTR "abc"
// CHECK-NEXT:     17  BC 0A                 STSTR 10
// CHECK-NEXT:     19  A5                    LDLIT1
// CHECK-NEXT:     20  B4 F8                 STLOCB -8
// CHECK-NEXT:     22  AB FC                 LDLOCB -4
// CHECK-NEXT:     24  9D                    PUSH
// CHECK-NEXT:     25  AA EC FF              ADRLOC -20
// CHECK-NEXT:     28  CD                    SWAP
// CHECK-NEXT:     29  9D                    PUSH
// CHECK-NEXT:     30  AA E9 FF              ADRLOC -23
// CHECK-NEXT:     33  CD                    SWAP
// CHECK-NEXT:     34  BF 01                 STCHR 1
// CHECK-NEXT:     36  CD                    SWAP
// CHECK-NEXT:     37  ED                    SLT
// CHECK-NEXT:     38  B4 F8                 STLOCB -8
// CHECK-NEXT:     40  AA EC FF              ADRLOC -20
// CHECK-NEXT:     43  9D                    PUSH
// CHECK-NEXT:     44  AB FC                 LDLOCB -4
// CHECK-NEXT:     46  9D                    PUSH
// CHECK-NEXT:     47  AA E9 FF              ADRLOC -23
// CHECK-NEXT:     50  CD                    SWAP
// CHECK-NEXT:     51  BF 01                 STCHR 1
// CHECK-NEXT:     53  F0                    SGE
// CHECK-NEXT:     54  B4 F8                 STLOCB -8
// CHECK-NEXT:     56  AB FC                 LDLOCB -4
// CHECK-NEXT:     58  B4 E8                 STLOCB -24
// CHECK-NEXT:     60  9D                    PUSH
// CHECK-NEXT:     61  A6 61                 LDLITBYTE 97
// CHECK-NEXT:     63  E9                    LT
// CHECK-NEXT:     64  DB                    NOT
// CHECK-NEXT:     65  D3 12                 JZS -> 84
// CHECK-NEXT:     67  BA 02 00 63 64        LDSTR "cd"
// CHECK-NEXT:     72  9D                    PUSH
// CHECK-NEXT:     73  AB E8                 LDLOCB -24
// CHECK-NEXT:     75  9D                    PUSH
// CHECK-NEXT:     76  AA E5 FF              ADRLOC -27
// CHECK-NEXT:     79  CD                    SWAP
// CHECK-NEXT:     80  BF 01                 STCHR 1
// CHECK-NEXT:     82  ED                    SLT
// CHECK-NEXT:     83  DB                    NOT
// CHECK-NEXT:L84:
// CHECK-NEXT:     84  D2 07                 JNZS -> 92
// CHECK-NEXT:     86  AB E8                 LDLOCB -24
// CHECK-NEXT:     88  9D                    PUSH
// CHECK-NEXT:     89  A6 42                 LDLITBYTE 66
// CHECK-NEXT:     91  F1                    EQ
// CHECK-NEXT:L92:
// CHECK-NEXT:     92  B4 F8                 STLOCB -8
// CHECK-NEXT:     94  AA EC FF              ADRLOC -20
// CHECK-NEXT:     97  9D                    PUSH
// CHECK-NEXT:     98  BA 40 00 FF FF FF ...  LDSTR "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xF1\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x02\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
// CHECK-NEXT:    165  BC 0A                 STSTR 10
// CHECK-NEXT:    167  97                    RET
