#include "common/Display.h"

DisplayOps gDisplay;
