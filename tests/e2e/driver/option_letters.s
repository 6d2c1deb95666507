proc Main()
end

// Option letters are case-insensitive and "/" introduces them too: -M and /m
// both ask for a map file; a name without extension gets ".s".
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q -M prog
// RUN: test -e prog.map
// RUN: rm prog.map
// RUN: %exit-is 0 %vxmc /q /m prog.s
// RUN: test -e prog.map
// RUN: %exit-is 0 %vxmc -q -mlisting.lst prog.s
// RUN: test -e listing.lst
