#include "TempQuery.h"
