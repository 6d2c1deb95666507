// A first macro file: the lines after "$" travel with the compiled macro,
// and Main runs when the editor loads it.
$ hello.s - greets the user
proc Main()
  Message("Hello from vxmc")
end
