#include "source/preprocessor.h"

constinit PreprocessorState preprocessor;

void reset_preprocessor() { preprocessor = {}; }
