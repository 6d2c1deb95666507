#define LIMIT 40
#ifdef DEBUG
integer trace
#endif
integer total = LIMIT
proc Main()
  integer n
#ifdef DEBUG
#if DEBUG > 1
  integer level
#endif
#endif
  n = LIMIT
#ifdef DEBUG
  trace = trace + n
#if DEBUG > 1
  level = DEBUG
  trace = level
#endif
#else
  n = 2
#endif
  total = total + n
end
// What is compiled follows -d: at the top level, among the local
// declarations and between statements, with nested blocks and #else parts.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=PLAIN --match-full-lines --strict-whitespace
// RUN: %exit-is 0 %vxmc -q -dDEBUG prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=DEBUG --match-full-lines --strict-whitespace
// RUN: %exit-is 0 %vxmc -q -dDEBUG=2 prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=LEVEL --match-full-lines --strict-whitespace
// CON:File: {{.*}}prog.s
// CON-NEXT:Compiling....
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// PLAIN:Code: 24 bytes
// PLAIN-NEXT:      0  data 28 00 00 00
// PLAIN-NEXT:++main++:
// PLAIN-NEXT:Main:
// PLAIN-NEXT:      4  96 04 00              ENTER 4
// PLAIN-NEXT:      7  A6 28                 LDLITBYTE 40
// PLAIN-NEXT:      9  B4 FC                 STLOCB -4
// PLAIN-NEXT:     11  A6 02                 LDLITBYTE 2
// PLAIN-NEXT:     13  B4 FC                 STLOCB -4
// PLAIN-NEXT:     15  AD 00                 LDGLBB 0
// PLAIN-NEXT:     17  9D                    PUSH
// PLAIN-NEXT:     18  AB FC                 LDLOCB -4
// PLAIN-NEXT:     20  E0                    ADD
// PLAIN-NEXT:     21  B6 00                 STGLBB 0
// PLAIN-NEXT:     23  97                    RET
// PLAIN-NOT:{{.}}
// DEBUG:Code: 32 bytes
// DEBUG-NEXT:      0  data 00 00 00 00 28 00 00 00
// DEBUG-NEXT:++main++:
// DEBUG-NEXT:Main:
// DEBUG-NEXT:      8  96 04 00              ENTER 4
// DEBUG-NEXT:     11  A6 28                 LDLITBYTE 40
// DEBUG-NEXT:     13  B4 FC                 STLOCB -4
// DEBUG-NEXT:     15  AD 00                 LDGLBB 0
// DEBUG-NEXT:     17  9D                    PUSH
// DEBUG-NEXT:     18  AB FC                 LDLOCB -4
// DEBUG-NEXT:     20  E0                    ADD
// DEBUG-NEXT:     21  B6 00                 STGLBB 0
// DEBUG-NEXT:     23  AD 04                 LDGLBB 4
// DEBUG-NEXT:     25  9D                    PUSH
// DEBUG-NEXT:     26  AB FC                 LDLOCB -4
// DEBUG-NEXT:     28  E0                    ADD
// DEBUG-NEXT:     29  B6 04                 STGLBB 4
// DEBUG-NEXT:     31  97                    RET
// DEBUG-NOT:{{.}}
// LEVEL:Code: 40 bytes
// LEVEL-NEXT:      0  data 00 00 00 00 28 00 00 00
// LEVEL-NEXT:++main++:
// LEVEL-NEXT:Main:
// LEVEL-NEXT:      8  96 08 00              ENTER 8
// LEVEL-NEXT:     11  A6 28                 LDLITBYTE 40
// LEVEL-NEXT:     13  B4 FC                 STLOCB -4
// LEVEL-NEXT:     15  AD 00                 LDGLBB 0
// LEVEL-NEXT:     17  9D                    PUSH
// LEVEL-NEXT:     18  AB FC                 LDLOCB -4
// LEVEL-NEXT:     20  E0                    ADD
// LEVEL-NEXT:     21  B6 00                 STGLBB 0
// LEVEL-NEXT:     23  A6 02                 LDLITBYTE 2
// LEVEL-NEXT:     25  B4 F8                 STLOCB -8
// LEVEL-NEXT:     27  AB F8                 LDLOCB -8
// LEVEL-NEXT:     29  B6 00                 STGLBB 0
// LEVEL-NEXT:     31  AD 04                 LDGLBB 4
// LEVEL-NEXT:     33  9D                    PUSH
// LEVEL-NEXT:     34  AB FC                 LDLOCB -4
// LEVEL-NEXT:     36  E0                    ADD
// LEVEL-NEXT:     37  B6 04                 STGLBB 4
// LEVEL-NEXT:     39  97                    RET
// LEVEL-NOT:{{.}}
