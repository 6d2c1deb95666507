integer total

// The file is named beside this source, whatever the current directory.
binary ["blob.bin"]
    proc Start() : 0
    integer proc Sum(integer a, var integer b) : 5
end

proc Main()
    Start()
    total = Sum(1, total)
    total = Sum("x", total)
end
// RUN: rm -rf %t && mkdir -p %t/sub && cd %t
// RUN: cp %s sub/prog.s && cp %S/Inputs/blob.bin sub/
// RUN: %exit-is 2 %vxmc -q sub/prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e sub/prog.mac
// RUN: rm sub/blob.bin
// RUN: %exit-is 2 %vxmc -q sub/prog.s | FileCheck %s --check-prefix=MISSING --match-full-lines --strict-whitespace
// CHECK:Compiling...
// CHECK-NEXT:Error   2227  (4,1)      'Binary' not supported in the Win32 version. 
// CHECK-NEXT:.
// CHECK-NEXT:Error   2336  (12,17)    numeric expression expected
// MISSING:Compiling...
// MISSING-NEXT:Error   2227  (4,1)      'Binary' not supported in the Win32 version. 
// MISSING-NEXT:Error   2305  (0,0)      Error opening file '{{.*}}sub/blob.bin'
