// Windows and models of parts of the program that are not built yet: each does nothing until
// its part replaces it.
#include "app/OtherParts.h"
