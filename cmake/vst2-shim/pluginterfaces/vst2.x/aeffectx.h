// Everything lives in aeffect.h; the wrapper includes both names.
#pragma once

#include "aeffect.h"
