integer WorkLine
integer upper
// A name that is a command the program can call is reserved. WorkLine is
// hidden outside internal mode, so only an internal source clashes on it.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s && cp %s prog.si
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --check-prefix=PLAIN --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: %exit-is 2 %vxmc -q prog.si | FileCheck %s --check-prefix=INTERNAL --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// PLAIN:Compiling...
// PLAIN-NEXT:Error   2342  (2,9)      Reserved keyword 'upper'
// INTERNAL:Compiling...
// INTERNAL-NEXT:Error   2342  (1,9)      Reserved keyword 'WorkLine'
