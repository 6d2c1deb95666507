integer seen = 2, idle
string text[5]
register spare
register used
constant LIMIT = 4
proc Helper()
end
proc Main()
  integer a, b
  string t[10]
  register r
  a = 1
  t = "x"
  text = t
  used.ax = seen + LIMIT + MaxInt
end
// Names never read draw notes at the end of their scope, in declaration
// order, the locals at the end of the body before the globals at the end of
// the run: a variable only assigned (a global's initial zero counts), one
// never mentioned, an unused register (one note for it, none for its
// members), a procedure never called. Constants, registers reached through a
// member, and the predefined names draw nothing. Notes leave exit code 0.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: test -e prog.mac
// CHECK:Compiling.....
// CHECK-NEXT:Note    0002  (9,11)     'a' is assigned a value but never used
// CHECK-NEXT:Note    0001  (9,14)     'b' declared but never used
// CHECK-NEXT:Note    0001  (11,12)    'r' declared but never used
// CHECK-NEXT:Note    0002  (1,19)     'idle' is assigned a value but never used
// CHECK-NEXT:Note    0002  (2,8)      'text' is assigned a value but never used
// CHECK-NEXT:Note    0001  (3,10)     'spare' declared but never used
// CHECK-NEXT:Note    0001  (6,6)      'Helper' declared but never used
// CHECK-NEXT:Writing output to file '{{.*}}prog.mac'
