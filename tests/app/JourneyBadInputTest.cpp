// Bad input on the scanning paths: each journey meets a fault a user can run
// into and checks that it is told clearly and that nothing is lost.
#include "JourneySupport.h"
