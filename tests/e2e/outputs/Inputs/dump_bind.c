/* Writes the bytes of bind_stuff, member by member, to standard output. */
#include <stdio.h>

#include "bind.h"

int main(void) {
  return fwrite(&bind_stuff, 1, sizeof bind_stuff, stdout) == sizeof bind_stuff ? 0 : 1;
}
