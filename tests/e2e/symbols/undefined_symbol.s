proc Main()
  string s[255]
  s = WorkLine()
  s = s + missing
end
// A name that is no symbol and no visible command ends the run. WorkLine is
// a command only in internal mode.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s && cp %s prog.si
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --check-prefix=PLAIN --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: %exit-is 2 %vxmc -q prog.si | FileCheck %s --check-prefix=INTERNAL --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// PLAIN:Compiling....
// PLAIN-NEXT:Error   2335  (3,7)      Undefined symbol 'WorkLine' encountered
// INTERNAL:Compiling....
// INTERNAL-NEXT:Error   2335  (4,11)     Undefined symbol 'missing' encountered
