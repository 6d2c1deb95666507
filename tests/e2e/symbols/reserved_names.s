proc Main()
end
proc Left()
end
// A procedure named like a command, and names given on the command line:
// a reserved word written after -d is only a name nothing can refer to,
// while a command's name is refused before any source is read.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q -dwhile=2 prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: %exit-is 2 %vxmc -q -dWriteLine prog.s | FileCheck %s --check-prefix=OPTION --match-full-lines --strict-whitespace --implicit-check-not=Compiling
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Error   2342  (3,6)      Reserved keyword 'Left'
// OPTION:Error   2342  (0,0)      Reserved keyword 'WriteLine'
