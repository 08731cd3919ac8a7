#pragma once

// Everything a test or tool needs to host the plug-in headlessly.
#include "MidiTools.h"
#include "Session.h"
#include "Transport.h"
