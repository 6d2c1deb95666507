integer count
<F5><F6><F7>  count = 1
              count = 2
<F8>  count = Unknown
// A third key on the line is reported; the body after it is still read
// (and dropped), so the next key assignment is compiled as usual.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2216  (2,9)      Too many keys in definition
// CHECK-NEXT:Error   2335  (4,15)     Undefined symbol 'Unknown' encountered
// CHECK-EMPTY:
