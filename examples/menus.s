// An interface-style menu bar: File, Edit and Help menus whose items show
// the keys bound to the same actions, and a help screen for the keys.

proc SaveAndQuit()
  SaveFile()
  QuitFile()
end

<Ctrl S>      SaveFile()
<Ctrl Q>      SaveAndQuit()
<Ctrl Home>   BegFile()
<Ctrl End>    EndFile()
<Home>        BegLine()
<End>         EndLine()

helpdef KeyAssignments
  title = "Keys"
  "Ctrl S      save the file"
  "Ctrl Q      save the file and leave"
  "Ctrl Home   go to the start of the file"
  "Ctrl End    go to the end of the file"
end

menu FileMenu()
  title = "File"
  "&Save", SaveFile(), , "Write the file to disk"
  "Save and &Quit", SaveAndQuit()
  "", , divide
  "E&xit", QuitFile(), closeallafter
end

menu EditMenu()
  title = "Edit"
  "&Top of file", BegFile()
  "&Bottom of file", EndFile()
  "Start of &line", BegLine()
  "&End of line", EndLine()
end

menu HelpMenu()
  title = "Help"
  "&Keys", QuickHelp(KeyAssignments)
end

menubar MainMenu()
  "&File", FileMenu
  "&Edit", EditMenu
  "&Help", HelpMenu, , "What the keys do"
end
