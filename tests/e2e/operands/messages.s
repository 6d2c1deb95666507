proc Main()
  integer i, n
  string s[10]
  n = i + sizeof(nosuch) + sizeof(i)
  s = chrset("c-a") + tabset("0 256") + tabset(s) + chrset("\d300")
  n = 7 / 0 + 7 mod 0
end
// The messages that let the run go on, each at its exact position: use
// before initialization, sizeof of unknown and sizeless names, invalid sets,
// a text that is no constant, division by zero (at the token after the
// right operand).
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// MSG:Compiling....
// MSG-NEXT:Warning 1101  (4,7)      Variable 'i' possibly used before initialization
// MSG-NEXT:Error   2221  (4,18)     'nosuch' not yet declared
// MSG-NEXT:Error   2222  (4,35)     Size of 'i' not known
// MSG-NEXT:Error   2206  (5,14)     Invalid Character Set
// MSG-NEXT:Error   2206  (5,30)     Invalid Tab Set
// MSG-NEXT:Warning 1101  (5,48)     Variable 's' possibly used before initialization
// MSG-NEXT:Error   2212  (5,48)     constant string required
// MSG-NEXT:Error   2206  (5,60)     Invalid Character Set
// MSG-NEXT:Warning 1103  (6,13)     Division by zero
// MSG-NEXT:Warning 1103  (7,1)      Division by zero
// MSG-NEXT:Error   2224  (2,11)     'i' declared but not defined
// MSG-NEXT:Note    0002  (2,14)     'n' is assigned a value but never used
