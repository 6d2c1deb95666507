integer n
<F1>  n = 1
cmdmap Map
  [BegLine]  n = 4
end
<F2>  n = 2
register spare
<F3>  n = n + 3
$ Keys and more
<F4>  n = 0
proc Main()
  n = 5
end
// A key body ends where any top-level construct begins: a command map, a
// register declaration, a text line or a procedure.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CONSOLE:Compiling....
// CONSOLE-NOT:{{(Error|Warning).*}}
// CHECK:  line 1: "Keys and more"
// CHECK:    key 1070 <F1> -> code 4
// CHECK-NEXT:    key 1071 <F2> -> code 32
// CHECK-NEXT:    key 1072 <F3> -> code 77
// CHECK-NEXT:    key 1073 <F4> -> code 86
