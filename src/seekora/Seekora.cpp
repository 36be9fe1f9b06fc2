#include "seekora/Seekora.h"
