public proc zeta()
end
public proc _under()
end
protected proc Alpha()
end
public proc beta()
end
public proc Beta2()
end
proc Main()
  zeta()
end
// The publics list the main body first, then every public procedure by
// name without regard to case ("_" sorts after the letters), whatever the
// order of definition.
// REQUIRES: vxmdump
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Publics: 6
// CHECK-NEXT:  main "++main++" at 5
// CHECK-NEXT:  protected "Alpha" at 2
// CHECK-NEXT:  public "beta" at 3
// CHECK-NEXT:  public "Beta2" at 4
// CHECK-NEXT:  public "zeta" at 0
// CHECK-NEXT:  public "_under" at 1
