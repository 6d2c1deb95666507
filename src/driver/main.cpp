// Placeholder entry point until the driver lands.
#include "driver/options.h"

int main() { finish(); }
