integer i = VALUE

proc Main()
  i = i + 1
end
