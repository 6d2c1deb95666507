integer g
<F1>
#ifdef X
  g = 1
#else
  g = 2
#endif
<F2> g = 3
#define K 4
keydef Keys
#ifdef X
<F3> g = K
#endif
<F4> g = 5
end
proc Main()
  g = g + 1
end
// Directives choose the keys of a key definition and the body of a key
// assignment.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=PLAIN --match-full-lines --strict-whitespace
// RUN: %exit-is 0 %vxmc -q -dX prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=X --match-full-lines --strict-whitespace
// CON:Compiling...{{\.+}}
// CON-NEXT:Note    0001  (10,8)     'Keys' declared but never used
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// PLAIN:Key tables: 2
// PLAIN-NEXT:  table at 2 (unnamed), 19 bytes
// PLAIN-NEXT:    key 1070 <F1> -> code 4
// PLAIN-NEXT:    key 1071 <F2> -> code 9
// PLAIN-NEXT:  table at 21 (named), 13 bytes
// PLAIN-NEXT:    key 1073 <F4> -> code 14
// PLAIN-NEXT:Publics: 1
// PLAIN-NEXT:  main "++main++" at 19
// PLAIN-NEXT:Code: 25 bytes
// PLAIN-NEXT:      0  data 00 00 00 00
// PLAIN-NEXT:default key 1070 <F1>:
// PLAIN-NEXT:      4  A6 02                 LDLITBYTE 2
// PLAIN-NEXT:      6  B6 00                 STGLBB 0
// PLAIN-NEXT:      8  97                    RET
// PLAIN-NEXT:default key 1071 <F2>:
// PLAIN-NEXT:      9  A6 03                 LDLITBYTE 3
// PLAIN-NEXT:     11  B6 00                 STGLBB 0
// PLAIN-NEXT:     13  97                    RET
// PLAIN-NEXT:keydef@21 key 1073 <F4>:
// PLAIN-NEXT:     14  A6 05                 LDLITBYTE 5
// PLAIN-NEXT:     16  B6 00                 STGLBB 0
// PLAIN-NEXT:     18  97                    RET
// PLAIN-NEXT:++main++:
// PLAIN-NEXT:Main:
// PLAIN-NEXT:     19  AD 00                 LDGLBB 0
// PLAIN-NEXT:     21  D6                    INC
// PLAIN-NEXT:     22  B6 00                 STGLBB 0
// PLAIN-NEXT:     24  97                    RET
// PLAIN-NOT:{{.}}
// X:Key tables: 2
// X-NEXT:  table at 2 (unnamed), 19 bytes
// X-NEXT:    key 1070 <F1> -> code 4
// X-NEXT:    key 1071 <F2> -> code 8
// X-NEXT:  table at 21 (named), 19 bytes
// X-NEXT:    key 1072 <F3> -> code 13
// X-NEXT:    key 1073 <F4> -> code 18
// X-NEXT:Publics: 1
// X-NEXT:  main "++main++" at 23
// X-NEXT:Code: 29 bytes
// X-NEXT:      0  data 00 00 00 00
// X-NEXT:default key 1070 <F1>:
// X-NEXT:      4  A5                    LDLIT1
// X-NEXT:      5  B6 00                 STGLBB 0
// X-NEXT:      7  97                    RET
// X-NEXT:default key 1071 <F2>:
// X-NEXT:      8  A6 03                 LDLITBYTE 3
// X-NEXT:     10  B6 00                 STGLBB 0
// X-NEXT:     12  97                    RET
// X-NEXT:keydef@21 key 1072 <F3>:
// X-NEXT:     13  A6 04                 LDLITBYTE 4
// X-NEXT:     15  B6 00                 STGLBB 0
// X-NEXT:     17  97                    RET
// X-NEXT:keydef@21 key 1073 <F4>:
// X-NEXT:     18  A6 05                 LDLITBYTE 5
// X-NEXT:     20  B6 00                 STGLBB 0
// X-NEXT:     22  97                    RET
// X-NEXT:++main++:
// X-NEXT:Main:
// X-NEXT:     23  AD 00                 LDGLBB 0
// X-NEXT:     25  D6                    INC
// X-NEXT:     26  B6 00                 STGLBB 0
// X-NEXT:     28  97                    RET
// X-NOT:{{.}}
