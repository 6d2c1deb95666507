/*
 * Layout macros: walks the tab stops up to the margin and reports them.
 *
 *   vxmc examples/layout.s            the quiet variant
 *   vxmc -dVERBOSE examples/layout.s  also traces every tab stop
 *
 * The shared settings come from textwidth.inc beside this file ("[...]"
 * names a file in the main source's directory, whatever the working
 * directory is).
 */
$ layout.s - tab stops up to the margin
#include ["textwidth.inc"]
// Included again by the helpers below in a larger build; the guard makes
// the second copy a no-op.
#include ["textwidth.inc"]

#ifdef VERBOSE
#message "building the tracing variant"
#define TRACE_LEVEL 2
#else
#define TRACE_LEVEL 0
#endif

integer stops_seen
string ruler[MARGIN] = ""

proc Main()
    integer column
#ifdef VERBOSE
    integer traced
#endif
    column = 1
#ifdef VERBOSE
    traced = 0
#endif
    while column < MARGIN
        column = NextTabStop(column)
        stops_seen = stops_seen + 1
#ifdef VERBOSE
        traced = traced + 1
        WriteLine("tab stop ", column)
#endif
    endwhile
#if TRACE_LEVEL > 1
    WriteLine(traced, " tab stops up to column ", MARGIN)
#endif
    ruler = "|"
    PadToMargin(ruler)
    WriteLine(ruler)
end
