proc Main()
    integer n = 1
    loop
        n = n + 1
    endloop
    break
    L:
    L:
    goto Nowhere
end
proc Other()
    return (1)
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Note    0003  (3,5)      Possibly infinite loop
// CHECK-NEXT:Error   2208  (6,5)      'Break' statement only allowed in loops
// CHECK-NEXT:Error   2214  (8,5)      duplicate label 'L'
// CHECK-NEXT:Error   2224  (9,10)     'Nowhere' declared but not defined
// CHECK-NEXT:.
// CHECK-NEXT:Error   2336  (12,13)    ')' expected
