#include "output/config_area.h"

constinit ConfigAreaState config_area;

void reset_config_area() { config_area = {}; }
