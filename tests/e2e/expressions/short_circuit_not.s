proc Main()
  integer a = 1, b = 0, r
  if a and not b
    r = 1
  endif
  if a or not b
    r = 2
  endif
  r = a and not b
end
// and/or with not: the jumps of the condition go straight to the right
// place; as a value the NOT stays and the result becomes 0 or 1.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling....
// MSG-NEXT:Note    0002  (2,25)     'r' is assigned a value but never used
// MSG-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 43 bytes
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      0  96 0C 00              ENTER 12
// CHECK-NEXT:      3  A5                    LDLIT1
// CHECK-NEXT:      4  B4 FC                 STLOCB -4
// CHECK-NEXT:      6  A4                    LDLIT0
// CHECK-NEXT:      7  B4 F8                 STLOCB -8
// CHECK-NEXT:      9  AB FC                 LDLOCB -4
// CHECK-NEXT:     11  D3 08                 JZS -> 20
// CHECK-NEXT:     13  AB F8                 LDLOCB -8
// CHECK-NEXT:     15  D2 04                 JNZS -> 20
// CHECK-NEXT:     17  A5                    LDLIT1
// CHECK-NEXT:     18  B4 F4                 STLOCB -12
// CHECK-NEXT:L20:
// CHECK-NEXT:     20  AB FC                 LDLOCB -4
// CHECK-NEXT:     22  D2 05                 JNZS -> 28
// CHECK-NEXT:     24  AB F8                 LDLOCB -8
// CHECK-NEXT:     26  D2 05                 JNZS -> 32
// CHECK-NEXT:L28:
// CHECK-NEXT:     28  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     30  B4 F4                 STLOCB -12
// CHECK-NEXT:L32:
// CHECK-NEXT:     32  AB FC                 LDLOCB -4
// CHECK-NEXT:     34  D3 04                 JZS -> 39
// CHECK-NEXT:     36  AB F8                 LDLOCB -8
// CHECK-NEXT:     38  DB                    NOT
// CHECK-NEXT:L39:
// CHECK-NEXT:     39  D8                    BOOL
// CHECK-NEXT:     40  B4 F4                 STLOCB -12
// CHECK-NEXT:     42  97                    RET
