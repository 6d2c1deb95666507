proc main()
  integer x = 0
  while x < 3
    x = x + 1
  endif
end
// A missing closing word is named, whatever word stands in its place.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Compiling....
// CHECK-NEXT:Error   2336  (5,3)      'endwhile' keyword expected
// CHECK-EMPTY:
