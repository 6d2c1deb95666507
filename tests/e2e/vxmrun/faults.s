integer zero = 0
integer n = 0
integer proc Twice(integer a, string t)
  Write(t)
  return(a * 2)
end
proc Main()
  n = 7 / zero
end
public proc Spin()
  loop
    n = n + 1
    if n < 0
      break
    endif
  endloop
end
// A run stops at a fault with exit code 1 and says why and where; a file or
// entry it cannot run gives exit code 2. Arguments reach a procedure as its
// caller would pass them.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %exit-is 1 %vxmrun prog.mac 2>&1 | FileCheck %s --check-prefix=DIV
// DIV:vxmrun: prog.mac: fault at {{[0-9]+}}: division by zero
// RUN: %exit-is 1 %vxmrun --steps 1000 prog.mac spin 2>&1 | FileCheck %s --check-prefix=STEPS
// STEPS:vxmrun: prog.mac: fault at {{[0-9]+}}: step limit of 1000 reached
// RUN: %vxmrun prog.mac @8 21 s:hi | FileCheck %s --check-prefix=ARGS --match-full-lines
// ARGS:hi
// RUN: %exit-is 2 %vxmrun prog.mac Nowhere 2>&1 | FileCheck %s --check-prefix=ENTRY
// ENTRY:vxmrun: prog.mac: no entry point 'Nowhere'
// RUN: %exit-is 2 %vxmrun prog.s 2>&1 | FileCheck %s --check-prefix=FILE
// FILE:vxmrun: prog.s: not a macro file
