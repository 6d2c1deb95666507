// A plain (not internal) file included at the end of an internal one.
proc PlainHelper()
  BegLine()
end
