#pragma once

#include "KwCLAF_Base.h"

// Look of the dialog buttons. Its drawing comes with the text button looks.
class KwCLAF_FlatButton : public KwCLAF_Base
{
};
