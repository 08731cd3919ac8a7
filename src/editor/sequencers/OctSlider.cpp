#include "OctSlider.h"

OctSlider::OctSlider() = default;

OctSlider::~OctSlider() { cells.clear(); }
