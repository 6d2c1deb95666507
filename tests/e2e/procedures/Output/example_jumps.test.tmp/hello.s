// A first macro file: the lines after "$" travel with the compiled macro.
$ hello.s - greets the user
