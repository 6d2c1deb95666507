proc Main()
end

proc Broken()
  Message("never closed
end
// A fatal error removes the unfinished map file.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q -m prog.s | FileCheck %s
// RUN: not test -e prog.map
// RUN: not test -e prog.mac
// CHECK:String not terminated
